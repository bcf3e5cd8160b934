#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace velmora::fuzz {

// A folder for the files a target writes, made once per run: on tmpfs (/dev/shm) where there is one, so that
// the file system does not slow the fuzzer down.
const QString &scratchFolder();

// Writes bytes to a file of the scratch folder and returns its path.
QString writeScratchFile(const QString &name, QByteArrayView bytes);
QByteArray readScratchFile(const QString &name);

// The input cut at every NUL byte: a simple way for the fuzzer to give several strings.
QList<QByteArrayView> splitInput(const uint8_t *data, size_t size);

// Reports a difference with the reference and stops, so that libFuzzer keeps the input as a crash.
void require(bool holds, const char *what, const QString &detail = {});

} // namespace velmora::fuzz
