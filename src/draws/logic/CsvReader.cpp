#include "draws/logic/CsvReader.h"

#include "draws/logic/ImportRefusal.h"

#include <QIODevice>
#include <csv.h>

namespace {

constexpr qint64 chunkSize = 64 * 1024;
// Far above any date or number; a field this long means the file is something else.
constexpr size_t longestField = 4096;

const QString notText = QStringLiteral("The file is not a text file of draws.");

void onField(void* text, size_t length, void* reader) {
    static_cast<CsvReader*>(reader)->fieldEnded(static_cast<const char*>(text), length);
}

void onRecord(int, void* reader) {
    static_cast<CsvReader*>(reader)->recordEnded();
}

// The separator the header line uses most, counted outside quoted fields: a quoted field may
// hold either.
char separatorOf(const QByteArray& firstLine) {
    int semicolons = 0;
    int commas = 0;
    bool quoted = false;
    for (const char c : firstLine) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == ',')
            ++commas;
    }
    return semicolons > commas ? ';' : ',';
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
    // A U+FEFF opening a field is text; only the file's own mark was dropped.
    QStringDecoder field(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    fields_ << field.decode(QByteArrayView(text, qsizetype(length)));
}

void CsvReader::recordEnded() {
    records_.enqueue({std::move(fields_), line_});
    fields_.clear();
}

void CsvReader::readMore() {
    QByteArray chunk = input_.read(chunkSize);
    if (chunk.isEmpty()) {
        csv_fini(parser_.get(), onField, onRecord, this);
        finished_ = true;
        return;
    }
    if (!started_) {
        started_ = true;
        if (chunk.startsWith("\xEF\xBB\xBF"))
            chunk.remove(0, 3);
        csv_set_delim(parser_.get(), separatorOf(chunk.left(chunk.indexOf('\n'))));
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
    // Decoded only to learn whether it is UTF-8; the fields are decoded as they end.
    const QString decoded = utf8_.decode(QByteArrayView(bytes, length));
    if (utf8_.hasError())
        throw ImportRefusal(line_, notText);
    const size_t size = size_t(length);
    if (csv_parse(parser_.get(), bytes, size, onField, onRecord, this) != size)
        throw ImportRefusal(line_, QString::fromUtf8(csv_strerror(csv_error(parser_.get()))));
    if (parser_->entry_pos > longestField)
        throw ImportRefusal(line_, QStringLiteral("A field is too long for a draw."));
}
