#pragma once
// The packs sold through the app store, in shop order (packs 1 to 5): the product id and the
// diamonds each gives. The shop writes its labels from this table and a completed purchase is paid
// from it, so a label formatted for display can never change what is credited.
#include <string>
#include <vector>

struct ShopPack {
    int id = 0;             // the shop's "Window/Package<id>"
    std::string productId;  // the store's product
    int diamonds = 0;       // 0: the remove-ads pack
};

class ShopPacks {
  public:
    static constexpr int kRemoveAds = 1;  // the pack that removes adverts

    static const std::vector<ShopPack>& All();
    static const ShopPack* ForId(int id);                          // null when no pack has it
    static const ShopPack* ForProduct(const std::string& productId);  // null when no pack sells it
    static std::string Label(int diamonds);                       // "+1,200"
};
