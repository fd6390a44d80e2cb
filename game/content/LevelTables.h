#pragma once
// Where the level tables come from and how they become categories. The
// resource loader lists the tables; the first one is the master table, which
// the player's filter may swap for one of its variants.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/CategoryData.h"
#include "game/content/ContentError.h"
#include "game/content/TextTable.h"

// The variants of the master table, by the player's filter.
struct MasterVariant {
  std::string_view filter;
  std::string_view path;
};
std::span<const MasterVariant> MasterVariants();

// The variant's resource path, or empty for a filter without one.
std::string_view VariantPath(std::string_view filter);

// The listed level tables in order, each labelled with its resource path.
std::vector<TextTable> ReadLevelTables();
// The table of the text asset at `path`; nothing when there is none.
std::optional<TextTable> ReadTableAt(std::string_view path);

// Adds a fault for every level of `category` whose realID is not a row of the master table.
void CheckRealIDs(const CategoryData& master, std::string_view masterSource, const CategoryData& category,
                  const TextTable& table, ContentErrors& errors);

// The categories of the tables, master first. A table with a fault (its own,
// or a level pointing outside the master table) becomes an empty category so
// that the categories after it keep their ids; its faults go to `errors`.
std::vector<CategoryData> BuildCategories(const std::vector<TextTable>& tables, ContentErrors& errors);
