#pragma once

#include <string>

struct ListOptions {
    enum class Shape { Plain, Csv, Json };
    std::string packet;
    Shape shape = Shape::Plain;
};

// `lbx list`: the table the editor shows for the packet.
int runList(const ListOptions& options);
