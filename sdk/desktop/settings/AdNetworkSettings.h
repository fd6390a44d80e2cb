#pragma once
// What the local house-ads network answers, per ad format, so that every
// outcome an ad can have can be played and tested.

namespace sdk {

struct AdFormatSettings {
  // Share of loads that fill, 0 to 1; a load that does not fill fails.
  float fillRate = 1;
  // The error code of a load that does not fill (3 is "no fill" in the
  // usual numbering of ad networks).
  int loadFailureCode = 3;
  float loadDelaySeconds = 1;
  // Not 0: every show of a loaded ad fails with this code.
  int showFailureCode = 0;
  // Interstitial and app-open ads: seconds until the close button appears.
  // Rewarded videos: the video's length, watched to its end to earn the reward.
  float lengthSeconds = 0;
};

struct AdNetworkSettings {
  AdFormatSettings banner;
  AdFormatSettings interstitial{.lengthSeconds = 3};
  AdFormatSettings rewardedVideo{.lengthSeconds = 5};
  AdFormatSettings appOpen;
};

}  // namespace sdk
