/*
 * Reads a metadata CSV with the csv.h streaming parser into a Metadata. The file is fed in 64 KiB
 * blocks; the parser calls back per field and per record end, and CsvReader turns the first record
 * into normalised keys and each later one into a row. The first fault found is kept as the error
 * and stops the feeding loop. Parser faults are reported against the record after the last
 * complete one.
 */
#include "metadata_csv.h"

#include "header_name.h"
#include "streams.h"

#include <csv.h>

#include <algorithm>
#include <vector>

std::string headerKeyProblem(const std::string& key)
{
    // A key that is only the colon carries no name of its own.
    if (key == ":") {
        return "has no letter, digit or '_'";
    }
    // Keys that lbx fills in itself are refused, both from --header and from CSV columns.
    if (key == "FILE:" || key == "LEN:" || key == "LBXID:") {
        return "is written by lbx itself";
    }
    return {};
}

namespace {

class CsvReader {
public:
    CsvReader(const std::string& path, Metadata& metadata) : path_(path), metadata_(metadata) {}

    // self is the CsvReader handed to csv_parse; fields collect in cells_ until the record ends.
    static void onField(void* data, std::size_t size, void* self)
    {
        static_cast<CsvReader*>(self)->cells_.emplace_back(static_cast<const char*>(data), size);
    }

    static void onRecordEnd(int, void* self) { static_cast<CsvReader*>(self)->endRecord(); }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t record() const { return record_; }

private:
    void fail(const std::string& why)
    {
        // Only the first fault is kept, so later rows cannot replace the message about the row
        // that stopped the read.
        if (error_.empty()) {
            error_ = path_ + ": row " + std::to_string(record_) + ": " + why;
        }
    }

    void endRecord()
    {
        // record_ counts every record, blank ones included, so row numbers match the file's
        // records with the header as 1.
        ++record_;
        // Moving and then clearing leaves cells_ empty and usable for the next record.
        std::vector<std::string> cells = std::move(cells_);
        cells_.clear();
        if (record_ == 1) {
            readKeys(cells);
        } else {
            readRow(cells);
        }
    }

    void readKeys(const std::vector<std::string>& cells)
    {
        // The first column's title is the user's own ("file", "Datei", ...).
        for (std::size_t c = 1; c < cells.size(); ++c) {
            std::string key = normaliseHeaderName(cells[c]);
            if (std::string problem = headerKeyProblem(key); !problem.empty()) {
                fail("column \"" + cells[c] + "\" " + problem);
            } else if (std::find(metadata_.keys.begin(), metadata_.keys.end(), key) != metadata_.keys.end()) {
                fail("column \"" + cells[c] + "\" names " + key + " a second time");
            }
            // The key is pushed even after a fault so that columns keep their positions; the fault
            // already stops the read.
            metadata_.keys.push_back(key);
        }
        if (metadata_.keys.empty()) {
            fail("the header row names no header after the file-name column");
        }
    }

    void readRow(std::vector<std::string>& cells)
    {
        // A record whose cells are all empty is skipped before any check, so a trailing blank line
        // passes.
        if (std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); })) {
            return;
        }
        // Fewer cells are allowed and padded below; more would hold values that have no key.
        if (cells.size() > metadata_.keys.size() + 1) {
            fail("has " + std::to_string(cells.size()) + " cells, the header row " +
                 std::to_string(metadata_.keys.size() + 1));
            return;
        }
        if (cells[0].empty()) {
            fail("has values but no file name");
            return;
        }
        Metadata::Row row;
        row.file = std::move(cells[0]);
        row.values.assign(cells.begin() + 1, cells.end());
        // Pads short rows with empty cells: with three keys, the record x.bin,1 gives the values
        // 1, empty and empty.
        row.values.resize(metadata_.keys.size());
        row.row = record_;
        metadata_.rows.push_back(std::move(row));
    }

    std::string path_;
    Metadata& metadata_;
    std::vector<std::string> cells_;
    std::size_t record_ = 0;
    std::string error_;
};

bool startsWithByteOrderMark(const char* data, std::size_t size)
{
    return size >= 3 && data[0] == '\xEF' && data[1] == '\xBB' && data[2] == '\xBF';
}

} // namespace

bool readMetadataCsv(const std::string& path, Metadata& metadata, std::string& error)
{
    InStream in;
    if (!in.open(path)) {
        error = path + ": " + in.error();
        return false;
    }
    csv_parser parser {};
    // The strict flags make malformed quoting, including an unterminated quoted field at the end,
    // a parse error.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        error = path + ": cannot start the CSV reader";
        return false;
    }
    CsvReader reader(path, metadata);
    std::vector<char> block(64 * 1024);
    bool first = true;
    bool parsed = true;
    // The loop stops on a reader fault, end of input or a parse error; csv_parse consuming fewer
    // bytes than given marks the error.
    while (!reader.failed()) {
        std::size_t got = in.read(block.data(), block.size());
        if (got == 0) {
            break;
        }
        const char* data = block.data();
        // Spreadsheets often start a UTF-8 file with a byte-order mark.
        if (first && startsWithByteOrderMark(data, got)) {
            data += 3;
            got -= 3;
        }
        first = false;
        if (csv_parse(&parser, data, got, CsvReader::onField, CsvReader::onRecordEnd, &reader) != got) {
            parsed = false;
            break;
        }
    }
    // csv_fini completes a last record that has no final line end; it is skipped after an error so
    // that no half-read row is added.
    if (parsed && !reader.failed() && csv_fini(&parser, CsvReader::onField, CsvReader::onRecordEnd, &reader) != 0) {
        parsed = false;
    }
    if (!parsed && !reader.failed()) {
        // The parser's error lies in the record after the last completed one, hence record plus
        // one.
        error = path + ": row " + std::to_string(reader.record() + 1) + ": " + csv_strerror(csv_error(&parser));
    }
    csv_free(&parser);
    // A reader fault takes precedence, as its message names the cause.
    if (reader.failed()) {
        error = reader.error();
        return false;
    }
    if (!parsed) {
        return false;
    }
    if (in.failed()) {
        error = path + ": " + in.error();
        return false;
    }
    // An empty file yields no records at all, so readKeys never ran and its own check could not
    // fire.
    if (metadata.keys.empty()) {
        error = path + ": no header row";
        return false;
    }
    return true;
}
