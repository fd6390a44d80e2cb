#pragma once
// One row of the liquid table "ShopLiquidData": a liquid colour with its
// caption, its (unused) price and its picture under "Water Item/".
#include <string>
#include <vector>

class ShopLiquidItemData {
 public:
  ShopLiquidItemData() = default;
  explicit ShopLiquidItemData(const std::vector<std::string>& row) { Init(row); }
  // Columns: id, name, price, image. A cell that is not a number leaves -1.
  void Init(const std::vector<std::string>& row);

  int id = -1;
  std::string name;
  int price = -1;
  std::string image;
};
