#pragma once

#include <QByteArray>
#include <QQueue>
#include <QStringDecoder>
#include <QStringList>
#include <memory>

class QIODevice;
struct csv_parser;

// The records of a CSV text (RFC 4180 through libcsv), read a piece at a time so a large file is
// never held whole. Accepted besides: a byte-order mark, CR LF line ends, ";" or a tab as the
// separator (the one the first line holds most of, commas first among equals), blank lines, and
// a text in Windows-1252 (the text of Windows in Western Europe) that is not UTF-8 and holds
// nothing but plain ASCII before its first character that UTF-8 cannot read. Refused with
// ImportRefusal: a text that is neither, one that holds a NUL byte, a byte-order mark inside a
// field, a field longer than any draw's, and a quote that opens a field and is never closed
// (told on the line it opens).
class CsvReader {
public:
    explicit CsvReader(QIODevice& input);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record's fields, blanks around unquoted ones trimmed; false after the last.
    bool next(QStringList& fields);
    // The line of the file on which the record last returned ends.
    qint64 line() const { return recordLine_; }
    qint64 bytesRead() const { return bytesRead_; }

    // libcsv's callbacks.
    void fieldEnded(const char* text, size_t length);
    void recordEnded();

private:
    void readMore();
    void feed(const char* bytes, qsizetype length);
    void checkText(const char* bytes, qsizetype length);
    bool inOpenQuote() const;
    void refuseOpenQuote() const;
    void refuseMarkInField() const;

    QIODevice& input_;
    std::unique_ptr<csv_parser> parser_;
    QStringDecoder utf8_;
    bool windows1252_ = false;
    bool nonAscii_ = false;
    bool started_ = false;
    bool finished_ = false;
    qint64 line_ = 1;
    qint64 recordLine_ = 0;
    qint64 quoteLine_ = 0;
    qint64 markLine_ = 0;
    qint64 bytesRead_ = 0;
    QStringList fields_;
    QQueue<std::pair<QStringList, qint64>> records_;
};
