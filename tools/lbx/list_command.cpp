#include "list_command.h"

#include "exit_codes.h"
#include "header_table.h"
#include "packet_reading.h"
#include "table_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int runList(const ListOptions& options)
{
    HeaderTable table;
    std::vector<TPack> entries;
    std::string error;
    bool read = readEntries(options.packet, entries, error, [&](std::size_t entry, const std::string& key, const std::string& value) {
        while (table.rowCount() <= entry) {
            table.addRow();
        }
        table.setheader(entry, key, value);
    });
    if (!read) {
        report(error);
        return kExitFailure;
    }
    // Entries without a single header line still get their (empty) row.
    while (table.rowCount() < entries.size()) {
        table.addRow();
    }

    switch (options.shape) {
    case ListOptions::Shape::Plain:
        writePlainTable(stdout, table);
        break;
    case ListOptions::Shape::Csv:
        writeCsvTable(stdout, table);
        break;
    case ListOptions::Shape::Json:
        writeJsonTable(stdout, table);
        break;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        report(std::string("standard output: ") + std::strerror(errno));
        return kExitFailure;
    }
    return kExitOk;
}
