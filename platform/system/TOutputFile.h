#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <cstddef>

// A file written whole or not at all: the bytes go to a new file beside its place, which takes
// the place of any file there only on Commit. Until then, and after any failure, the file in
// its place is untouched and nothing new is left behind. Every failure is an EWriteError whose
// message names the file and the reason.
class TOutputFile {
public:
    explicit TOutputFile(const QString& path);
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;
    // Without Commit the new file is dropped.
    ~TOutputFile() = default;

    void Write(const char* data, std::size_t size);
    void Write(const QByteArray& bytes) { Write(bytes.constData(), std::size_t(bytes.size())); }
    void Commit();

private:
    // errorNumber is the system's error code of the call that failed, 0 when there is none.
    [[noreturn]] void Fail(int errorNumber) const;

    QString path_;
    QSaveFile file_;
};
