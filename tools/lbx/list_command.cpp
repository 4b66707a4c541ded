/*
 * Reads every header line of a packet into a table, one row per entry, and prints it in the chosen
 * shape, failing on unreadable input or a failed write.
 */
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
    // Adds rows until row entry exists, because the table starts empty and grows only as the walk
    // reports entries.
    auto rowFor = [&table](std::size_t entry) {
        while (table.rowCount() <= entry) {
            table.addRow();
        }
    };
    std::string error;
    bool read = walkEntries(
        options.packet,
        [&](std::size_t entry, const std::string& key, const std::string& value) {
            rowFor(entry);
            table.setheader(entry, key, value);
        },
        // An entry without a single header line still gets its (empty) row.
        [&](std::size_t entry, TPack&) { rowFor(entry); }, error);
    if (!read) {
        report(error);
        return kExitFailure;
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
    // stdout is buffered, so a write error such as a full disk may only show at the flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        report(std::string("standard output: ") + std::strerror(errno));
        return kExitFailure;
    }
    return kExitOk;
}
