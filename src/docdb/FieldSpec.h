#pragma once
// Column description for SqliteDb::createTable and SqliteDb::addColumn.
#include <string>

struct FieldSpec {
    static constexpr int PrimaryKey = 1;
    static constexpr int AutoIncrement = 2;
    static constexpr int NotNull = 4;

    std::string name;          // written into the SQL as it is
    int typeCode = 0;          // see SqliteDb::columnTypeSql
    std::string defaultValue;  // default expression; empty = none
    int size = 0;              // length for text types; 0 = none
    int flags = 0;             // PrimaryKey | AutoIncrement | NotNull
};
