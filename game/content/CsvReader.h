#pragma once
// The CSV reader shared by the own-song list and the language table. Lines end at "\n"; a field is
// empty, a text in double quotes (a doubled quote inside stands for one quote), or a run of
// characters other than comma, carriage return and line feed; a comma ends a field. The grid is
// rectangular: every row has as many cells as the widest line, short rows padded with "".
#include <string>
#include <vector>

using CsvGrid = std::vector<std::vector<std::string>>;  // rows, then cells

class CsvReader {
  public:
    static CsvGrid SplitCsvGrid(const std::string& text);                   // never throws; "" gives no rows
    static std::vector<std::string> SplitCsvLine(const std::string& line);  // the fields of one line
};
