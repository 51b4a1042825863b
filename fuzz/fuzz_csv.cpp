// The CSV reader and the language table built from its grid.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/content/CsvReader.h"
#include "game/content/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CsvGrid grid = CsvReader::SplitCsvGrid(text);
    for (const auto& row : grid)
        if (row.size() != grid[0].size()) __builtin_trap();  // the grid must stay rectangular
    LocalizationManager manager;
    manager.LoadGrid(grid, grid.empty() || grid[0].size() < 2 ? "English" : grid[0][1]);
    if (!grid.empty() && !grid[0].empty()) manager.GetLocalizedValue(grid[0][0]);
    return 0;
}
