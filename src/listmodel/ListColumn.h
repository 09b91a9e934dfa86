#pragma once
// One column of the list: its header geometry, its kind of value and how its cells are shown.
#include <cstdint>
#include <string>

enum class ColumnType : std::int16_t { Text = 0, Number = 1, Date = 2 };

struct ListRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ListRect&) const = default;
};

// One column record, in the order of AddColumn (the column index).
struct ListColumn {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0; // header cell, surface pixels
    ListRect textRect;                                     // header text
    std::int32_t width = 23;                               // at least 23
    std::int32_t unitWidth = 0;                            // pixel width of unit; 0 without
    ColumnType type = ColumnType::Text;
    std::int16_t sizeFormat = 0; // 0..7, number columns
    std::int32_t padWidth = 0;   // characters a number cell is right-aligned in
    bool dateOnly = false;
    bool rightAligned = false; // never set for column 0
    bool visible = true;
    std::string title;
    std::string unit; // " bytes", "KB", ... or empty
    bool operator==(const ListColumn&) const = default;
};
