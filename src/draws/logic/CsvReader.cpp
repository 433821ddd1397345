#include "draws/logic/CsvReader.h"

#include "draws/logic/ImportRefusal.h"

#include <QIODevice>
#include <algorithm>
#include <csv.h>

namespace {

constexpr qint64 chunkSize = 64 * 1024;
// Far above any date or number; a field this long means the file is something else.
constexpr size_t longestField = 4096;

const QString notText = QStringLiteral("The file is not a text file of draws.");

// libcsv's state within a field that has begun; with its quoted flag, a quote not yet closed.
constexpr int fieldBegun = 2;

// Windows-1252's characters for the bytes 0x80 to 0x9F; 0 for the five it leaves undefined. The
// other bytes are those of Latin-1.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool definedIn1252(unsigned char byte) {
    return byte < 0x80 || byte > 0x9F || windows1252High[byte - 0x80] != 0;
}

QString from1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(byte >= 0x80 && byte <= 0x9F ? windows1252High[byte - 0x80] : byte);
    }
    return text;
}

void onField(void* text, size_t length, void* reader) {
    static_cast<CsvReader*>(reader)->fieldEnded(static_cast<const char*>(text), length);
}

void onRecord(int, void* reader) {
    static_cast<CsvReader*>(reader)->recordEnded();
}

// The separator the header line uses most, counted outside quoted fields: a quoted field may
// hold any.
char separatorOf(const QByteArray& firstLine) {
    constexpr char separators[] = {',', ';', '\t'};
    int counts[3] = {};
    bool quoted = false;
    for (const char c : firstLine) {
        if (c == '"')
            quoted = !quoted;
        for (int i = 0; i < 3 && !quoted; ++i)
            counts[i] += c == separators[i] ? 1 : 0;
    }
    int most = 0;
    for (int i = 1; i < 3; ++i)
        most = counts[i] > counts[most] ? i : most;
    return separators[most];
}

} // namespace

CsvReader::CsvReader(QIODevice& input)
    : input_(input), parser_(std::make_unique<csv_parser>()),
      utf8_(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom) {
    if (csv_init(parser_.get(), 0) != 0)
        throw std::bad_alloc();
}

CsvReader::~CsvReader() {
    csv_free(parser_.get());
}

bool CsvReader::next(QStringList& fields) {
    while (records_.isEmpty() && !finished_)
        readMore();
    if (records_.isEmpty())
        return false;
    auto [record, line] = records_.dequeue();
    fields = std::move(record);
    recordLine_ = line;
    return true;
}

void CsvReader::fieldEnded(const char* text, size_t length) {
    const QByteArrayView bytes(text, qsizetype(length));
    if (windows1252_) {
        fields_ << from1252(bytes);
        return;
    }
    QStringDecoder field(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = field.decode(bytes);
    // Only the file's own mark, before its first field, was dropped; one here is invisible in the
    // field and would make a number or a date that reads right no number or date. Told once
    // libcsv has returned: nothing is thrown through it.
    if (decoded.contains(QChar(0xFEFF)) && markLine_ == 0)
        markLine_ = line_;
    fields_ << std::move(decoded);
}

void CsvReader::recordEnded() {
    records_.enqueue({std::move(fields_), line_});
    fields_.clear();
}

void CsvReader::readMore() {
    QByteArray chunk = input_.read(chunkSize);
    if (chunk.isEmpty()) {
        if (inOpenQuote())
            refuseOpenQuote();
        csv_fini(parser_.get(), onField, onRecord, this);
        refuseMarkInField();
        finished_ = true;
        return;
    }
    if (!started_) {
        started_ = true;
        if (chunk.startsWith("\xEF\xBB\xBF"))
            chunk.remove(0, 3);
        // libcsv trims blanks and tabs around fields, but never its separator.
        csv_set_delim(parser_.get(),
                      static_cast<unsigned char>(separatorOf(chunk.left(chunk.indexOf('\n')))));
    }
    bytesRead_ += chunk.size();
    if (const qsizetype nul = chunk.indexOf('\0'); nul >= 0)
        throw ImportRefusal(line_ + chunk.left(nul).count('\n'), notText);
    qsizetype from = 0;
    while (from < chunk.size()) {
        const qsizetype end = chunk.indexOf('\n', from);
        const qsizetype to = end < 0 ? chunk.size() : end + 1;
        feed(chunk.constData() + from, to - from);
        if (end >= 0)
            ++line_;
        from = to;
    }
}

void CsvReader::feed(const char* bytes, qsizetype length) {
    checkText(bytes, length);
    const bool quoteOpen = inOpenQuote();
    const size_t size = size_t(length);
    if (csv_parse(parser_.get(), bytes, size, onField, onRecord, this) != size)
        throw ImportRefusal(line_, QString::fromUtf8(csv_strerror(csv_error(parser_.get()))));
    refuseMarkInField();
    if (!quoteOpen && inOpenQuote())
        quoteLine_ = line_;
    if (parser_->entry_pos > longestField) {
        // Lines swallowed by a quote never closed: the quote is the fault, where it opens.
        if (inOpenQuote() && quoteLine_ < line_)
            refuseOpenQuote();
        throw ImportRefusal(line_, QStringLiteral("A field is too long for a draw."));
    }
}

// A text that reads as UTF-8 is taken as UTF-8. One that does not, and held plain ASCII up to
// this piece, is read as Windows-1252 from its start: what was read so far reads the same.
void CsvReader::checkText(const char* bytes, qsizetype length) {
    const QByteArrayView piece(bytes, length);
    const bool ascii = std::all_of(piece.begin(), piece.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!windows1252_) {
        // Decoded only to learn whether it is UTF-8; the fields are decoded as they end. The
        // decoder decodes only what is taken from it.
        [[maybe_unused]] const QString decoded = utf8_.decode(piece);
        if (!utf8_.hasError()) {
            nonAscii_ = nonAscii_ || !ascii;
            return;
        }
        if (nonAscii_)
            throw ImportRefusal(line_, notText);
        windows1252_ = true;
    }
    if (!std::all_of(piece.begin(), piece.end(),
                     [](char c) { return definedIn1252(static_cast<unsigned char>(c)); }))
        throw ImportRefusal(line_, notText);
}

bool CsvReader::inOpenQuote() const {
    return parser_->pstate == fieldBegun && parser_->quoted;
}

void CsvReader::refuseMarkInField() const {
    if (markLine_ > 0)
        throw ImportRefusal(markLine_, QStringLiteral("A field holds a byte-order mark, an "
                                                      "invisible character that belongs only at "
                                                      "the very start of a file. Save the file "
                                                      "again as plain text."));
}

void CsvReader::refuseOpenQuote() const {
    throw ImportRefusal(quoteLine_, QStringLiteral("A quote (\") opens a field here and is never "
                                                   "closed, so every line after it would be read "
                                                   "as part of that field."));
}
