// brimble-bundle: packs asset bundles.
//   build DIR --out FILE --name NAME --url URL [--expire-version VERSION]
//     packs every file below DIR, by its resource path relative to DIR, into
//     the bundle FILE and prints the bundle's catalogue record as one JSON
//     object on the last line. Exit code 2 for bad arguments, 1 when the
//     bundle cannot be built.
#include <CLI/CLI.hpp>
#include <iostream>
#include <regex>

#include "engine/io/BundleBuilder.h"
#include "engine/io/BundleDownload.h"
#include "engine/io/Files.h"
#include "engine/io/JsonLibrary.h"
#include "engine/io/Md5.h"

namespace {

struct Options {
  std::string folder, out, name, url, expireVersion;
};

// The record of one bundle built for Android, the platform that is filled.
nlohmann::ordered_json CatalogueRecord(const Options& options, std::string_view bundle) {
  nlohmann::ordered_json expireVersion;  // null when not given
  if (!options.expireVersion.empty()) expireVersion = options.expireVersion;
  return {{"name", options.name},
          {"android", options.url},
          {"android_128", engine::Md5::Of(bundle).ToHex()},
          {"android_expire_version", expireVersion},
          {"android_size", std::to_string(bundle.size())},
          {"ios", nullptr},
          {"ios_128", nullptr},
          {"ios_expire_version", nullptr},
          {"ios_size", nullptr}};
}

int Build(const Options& options) {
  engine::BundleBuilder builder(options.name);
  std::string error;
  std::optional<std::string> bundle;
  if (builder.AddFolder(options.folder, error)) bundle = builder.Build(error);
  if (!bundle) {
    std::cerr << "brimble-bundle: " << error << "\n";
    return 1;
  }
  if (!engine::WriteFileAtomically(options.out, *bundle)) return 1;
  std::cout << CatalogueRecord(options, *bundle).dump() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Packs asset bundles"};
  app.require_subcommand(1);
  Options options;
  const CLI::Validator notEmpty(
      [](const std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); }, "");
  auto* build = app.add_subcommand("build", "pack a folder of assets into a bundle and print its catalogue record");
  build->add_option("dir", options.folder, "folder of the assets; their paths below it are their resource paths")
      ->required()
      ->check(CLI::ExistingDirectory);
  build->add_option("--out", options.out, "the bundle file to write")->required()->check(notEmpty);
  build->add_option("--name", options.name, "the bundle's name")->required()->check(notEmpty);
  build->add_option("--url", options.url, "the http or https address the bundle will be served from")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& url) {
            return engine::BundleDownload::IsWebAddress(url) ? std::string() : "not an http or https address: " + url;
          },
          "URL"));
  build->add_option("--expire-version", options.expireVersion, "application version from which the record is outdated")
      ->check(CLI::Validator(
          [](const std::string& version) {
            return std::regex_match(version, std::regex("[0-9]+(\\.[0-9]+)*")) ? std::string()
                                                                               : "not a dotted version: " + version;
          },
          "VERSION"));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : 2;
  }
  return Build(options);
}
