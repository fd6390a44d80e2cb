#pragma once
// Where the outside services live and how the local ad network answers. The
// app reads them from "services.json" in the data folder and then overrides
// members from its flags. An empty address means the service is not
// reachable: no request leaves the machine for it.
//
// The file, every member optional:
//   {"timeHost": "http://time.example", "configUrl": "...", "collectorUrl": "...",
//    "catalogUrl": "...",
//    "ads": {"interstitial": {"fillRate": 1, "loadFailureCode": 3, "loadDelay": 1,
//                             "showFailureCode": 0, "length": 3},
//            "rewardedVideo": {...}, "banner": {...}, "appOpen": {...}}}
#include <filesystem>
#include <string>

#include "sdk/desktop/settings/AdNetworkSettings.h"

namespace sdk {

struct ServiceSettings {
  static constexpr const char* FILE_NAME = "services.json";

  std::string timeHost;      // world-time web service, scheme and host ("http://host:port")
  std::string configUrl;     // remote configuration: a JSON object of values
  std::string collectorUrl;  // analytics collector that takes batches of event lines
  std::string catalogUrl;    // asset bundle catalogue
  AdNetworkSettings ads;

  // Defaults when the file is missing. A file that is not a JSON object is
  // logged and kept aside as "<file>.bad"; a member of the wrong type or an
  // unknown one is logged and its default kept.
  static ServiceSettings Load(const std::filesystem::path& file);
};

}  // namespace sdk
