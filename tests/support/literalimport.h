#pragma once

// The import of Notes files written out step by step as its algorithm states it, with plain string
// operations and no regard for speed, so that the program's import can be checked against it on any input.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora::test {

class LiteralImport
{
public:
    // The listed files, in list order: file k becomes page k + 1.
    explicit LiteralImport(QStringList listedFiles);

    // Where the algorithm leaves the outcome open, the reference does what the program does:
    // - a "</title>" before the "<title>" makes no title;
    // - a "<meta " without a later ">" stays, and the meta elements after it with it;
    // - an anchor without a closing double quote stays as it is, and so does the rest of the text;
    // - an anchor without a later "</a>" loses its opening tag with its "<" and gets no link entry;
    // - a music link that finds every slot taken links to the slot that holds the same music, or to M0.
    // The program departs from the algorithm on purpose in one place, which this switch tells: a music href
    // that names none of the keys links to M0, not to the first free slot, which a later link would fill.
    bool musicWithoutKeysLinksToM0 = true;

    // Builds the record of page n from one file's content, stores it and returns it.
    QString ProcessInput(const QString &content, int n);
    QString ProcessLink(const QString &href) const;
    QString ProcessMusic(const QString &href);

    QStringList Pages = QStringList(1001);
    QStringList MusicSlots = QStringList(101);

private:
    QStringList m_files;
};

// A file's content as the import hands it on: its bytes as 8-bit text, read line by line, a line ending at
// CR LF or at a lone CR, every line followed by CR LF.
QString literalFileContent(const QByteArray &bytes);

} // namespace velmora::test
