#pragma once
// The shop's popups built as object templates under their catalogue names: "Shop" (the video pack
// and packs 1 to 5 in rows 100 units apart), "NeedDiamonds" and "AdsPurchase".
class ShopLayout {
  public:
    static constexpr float kRowSpacing = 100;  // between two packs' rows
    static void RegisterPopups();
};
