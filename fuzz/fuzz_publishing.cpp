// Publishing of random projects against the plain transcription of the publishing rules.
// Input: one byte of options, then NUL-separated entries; an entry's first byte picks a music slot (high bit
// set: slot = the low seven bits modulo 101) or else the page of that number, the rest is its record in UTF-8.

#include "fuzzsupport.h"

#include "literalpublishing.h"
#include "literalrecord.h"

#include "model/pagerecord.h"
#include "model/programstate.h"
#include "notes/musicurls.h"
#include "notes/publishing.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const PublishOptions options{(data[0] & 1) != 0, (data[0] & 2) != 0};
    QStringList pages(PagesSize);
    QStringList musicSlots(MusicSlotsSize);
    for (const QByteArrayView entry : fuzz::splitInput(data + 1, size - 1)) {
        if (entry.isEmpty())
            continue;
        const auto pick = static_cast<unsigned char>(entry.front());
        const QString record = QString::fromUtf8(entry.sliced(1));
        if (pick & 0x80)
            musicSlots[(pick & 0x7f) % MusicSlotsSize] = record;
        else
            pages[pick] = record;
    }

    const MusicUrls urls(musicSlots);
    QStringList expectedFiles;
    for (int page = FirstPage; page <= LastPage; ++page) {
        if (pages[page].isEmpty())
            continue;
        expectedFiles << publishedFileName(page);
        const QString text = GetTag(pages[page], u"<text>", 1);
        fuzz::require(GetText(text, tagValues(pages[page], u"<linkto>"), urls)
                          == test::literalGetText(text, pages[page], musicSlots),
                      "GetText", pages[page]);
        fuzz::require(publishedPage(pages[page], page, urls, options)
                          == test::literalPublishedPage(pages[page], page, musicSlots, options.backgroundMusic,
                                                        options.notesMenuLink),
                      "published page", pages[page]);
    }

    // Into a fresh folder: exactly the files of the pages, each as the rules say.
    QDir(fuzz::scratchFolder() + u"/Book"_s).removeRecursively();
    const PublishReport report = PublishProject(pages, musicSlots, fuzz::scratchFolder(), u"Book"_s, options);
    fuzz::require(report.finished(), "publishing finishes", report.problem());
    fuzz::require(QDir(report.folder).entryList(QDir::Files, QDir::Name) == expectedFiles, "published files");
    for (const QString &name : std::as_const(expectedFiles)) {
        const int page = name.mid(1, 3).toInt();
        fuzz::require(fuzz::readScratchFile(u"Book/"_s + name)
                          == test::literalEncode(test::literalPublishedPage(
                              pages[page], page, musicSlots, options.backgroundMusic, options.notesMenuLink)),
                      "published bytes", name);
    }
    return 0;
}
