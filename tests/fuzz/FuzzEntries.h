#pragma once
// The fuzz entries compiled into the corpus test, with the folders of the
// inputs kept for each.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzEntry {
  std::string name;
  int (*run)(const std::uint8_t* data, std::size_t size);
  std::vector<std::string> folders;
};

const std::vector<FuzzEntry>& FuzzEntries();
