/*
 * Keeps the single table of packs, finds a pack by shop number or by store product, and writes a
 * diamond count as a shop label. Both lookups return pointers into the static table, so they stay
 * good until the program ends.
 */
#include "game/services/ShopPacks.h"

#include "game/services/InAppPurchaser.h"

const std::vector<ShopPack>& ShopPacks::All() {
    static const std::vector<ShopPack> packs = {{1, InAppPurchaser::kProductIDP1, 0},
                                                {2, InAppPurchaser::kProductIDP2, 500},
                                                {3, InAppPurchaser::kProductIDP3, 1200},
                                                {4, InAppPurchaser::kProductIDP4, 2500},
                                                {5, InAppPurchaser::kProductIDP5, 6500}};
    return packs;
}

const ShopPack* ShopPacks::ForId(int id) {
    for (const ShopPack& pack : All())
        if (pack.id == id) return &pack;
    return nullptr;
}

const ShopPack* ShopPacks::ForProduct(const std::string& productId) {
    for (const ShopPack& pack : All())
        if (pack.productId == productId) return &pack;
    return nullptr;
}

std::string ShopPacks::Label(int diamonds) {
    std::string digits = std::to_string(diamonds);
    // The commas go in from the right, so an insertion never shifts a place still to come: 2500
    // gets one at 1, 500 starts at 0 and gets none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return "+" + digits;
}
