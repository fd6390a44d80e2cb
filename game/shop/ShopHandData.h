#pragma once
// The hand shop's three numbers, read from the record's JSON text.
#include <string_view>

struct ShopHandData {
  // What a member the text lacks (or spoils) is worth.
  static constexpr int DEFAULT_RANDOM_PRICE = 500;
  static constexpr int DEFAULT_COIN_AD = 150;
  static constexpr int DEFAULT_NUM_ITEM = 12;

  int randomPrice = DEFAULT_RANDOM_PRICE;  // coins one draw costs
  int coinAd = DEFAULT_COIN_AD;            // coins one watched ad pays
  int numItem = DEFAULT_NUM_ITEM;          // skins in the shop, ids 0 to numItem - 1

  // A member that is missing keeps its default. Text that is not a JSON
  // object, or a member that is not a whole number above 0 (numItem also at
  // most `maxItems`), is logged in one line and keeps the default too.
  static ShopHandData FromJson(std::string_view text, int maxItems);
};
