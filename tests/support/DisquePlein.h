#pragma once

#include <QtGlobal>

// A full disk played by the file layer, on any machine: while an object
// lives, the disk takes `place` more bytes past the ends of files (bytes
// written over a file's own take none), then answers ENOSPC, as a file system
// that fills up does. It holds for the program's
// file writer (value files, PDFs, bank files: FichierAtomique) and for
// SQLite's writes (its default VFS's system calls), both from one count.
class DisquePlein
{
public:
    explicit DisquePlein(qint64 place);
    ~DisquePlein();
    DisquePlein(const DisquePlein &) = delete;
    DisquePlein &operator=(const DisquePlein &) = delete;
};
