#pragma once
// The delivery tests' web host: a local file server that also hands out the
// catalogue record of each bundle it serves.
#include <string>

#include "engine/io/Md5.h"
#include "game/delivery/AssetBundleSettings.h"
#include "testing/LocalFileServer.h"

namespace delivery_testing {

class ContentServer : public testing_support::LocalFileServer {
 public:
  // Serves a bundle and gives its catalogue record, as the bundle tool prints it.
  AssetBundleSettings ServeBundle(const std::string& name, const std::string& bundle) {
    AssetBundleSettings record;
    record.name = name;
    record.android = Serve(name + ".zip", bundle);
    record.android_128 = engine::Md5::Of(bundle).ToHex();
    record.android_size = std::to_string(bundle.size());
    return record;
  }
};

}  // namespace delivery_testing
