#include "notes/publishing.h"

#include "model/names.h"
#include "model/numbers.h"
#include "model/pagerecord.h"
#include "model/programstate.h"
#include "notes/musicurls.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

constexpr QStringView lineEnd = u"\r\n";

void appendAnchorLine(QString &out, QStringView url, QStringView text)
{
    out.append(u"<a href=\"").append(url).append(u"\">").append(text).append(u"</a>").append(lineEnd);
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Published files are made from the project and rewritten at every publication, so they skip the flush to disk
// that QSaveFile does on every commit, which would cost several times the whole publication. A file that is
// there already is replaced through a new file and a rename, so a failed write still leaves the old one whole.
Result<void> writePublishedFile(const QString &path, QByteArrayView bytes)
{
    const bool replacing = QFileInfo::exists(path);
    const QString writePath = replacing ? path + u".velmora-new"_s : path;
    QFile file(writePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return FileError{writePath, file.errorString()};  // the new file's name, which may be what is in the way
    // close() forgets an earlier write error, so the reason is taken before it.
    bool written = file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
    QString reason = file.errorString();
    file.close();
    if (written && file.error() != QFileDevice::NoError) {
        written = false;
        reason = file.errorString();
    }
    if (!written) {
        file.remove();  // half a file is no use on the iPod
        return FileError{path, reason};
    }
    if (replacing) {
        std::error_code error;
        std::filesystem::rename(nativePath(writePath), nativePath(path), error);
        if (error) {
            QFile::remove(writePath);
            return FileError{path, QString::fromLocal8Bit(error.message())};
        }
    }
    return {};
}

// Creates the published folder unless a folder of that name is there already.
Result<void> makePublishFolder(const QString &parentFolder, const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return {};
    if (info.exists() || info.isSymLink())
        return FileError{folder, u"A file that is not a folder has this name."_s};
    if (!QFileInfo(parentFolder).isDir())
        return FileError{parentFolder, u"No such folder."_s};
    std::error_code error;
    std::filesystem::create_directory(nativePath(folder), error);
    if (error)
        return FileError{folder, QString::fromLocal8Bit(error.message())};
    return {};
}

void appendConvertedText(QString &out, QStringView text, const QList<QStringView> &linkTargets,
                         const MusicUrls &urls)
{
    const qsizetype firstOpen = text.indexOf(u'<');
    const qsizetype firstClose = text.indexOf(u'>');
    if (firstOpen < 0 || firstClose < 0 || firstClose < firstOpen) {
        out.append(text);
        return;
    }
    qsizetype link = 0;
    qsizetype runStart = 0;
    const char16_t *chars = text.utf16();
    for (qsizetype i = firstOpen; i < text.size(); ++i) {
        if (chars[i] == u'<') {
            out.append(text.sliced(runStart, i + 1 - runStart)).append(u"a href=\"");
            urls.appendTargetUrl(out, link < linkTargets.size() ? linkTargets[link] : QStringView());
            out.append(u"\">");
            ++link;
            runStart = i + 1;
        } else if (chars[i] == u'>') {
            out.append(text.sliced(runStart, i - runStart)).append(u"</a>");
            runStart = i + 1;
        }
    }
    out.append(text.sliced(runStart));
}

} // namespace

QString PublishReport::problem() const
{
    switch (outcome) {
    case Outcome::Finished:
        return {};
    case Outcome::EmptyName:
        return u"Nothing is left of the publish name once spaces around it and the characters & \\ / . ? * "
               "are removed."_s;
    case Outcome::RefusedName:
        return refusal;
    case Outcome::Failed:
        return failure.describe();
    }
    return {};
}

QString publishNameRefusal(QStringView cleanedName)
{
    for (const QChar c : cleanedName) {
        if (c.unicode() < 0x20) {
            return u"The name \"%1\" holds a control character, which the iPod cannot hold in a folder name."_s.arg(
                cleanedName);
        }
        if (c == u':' || c == u'<' || c == u'>' || c == u'|' || c == u'"') {
            return u"The name \"%1\" holds the character %2, which the iPod cannot hold in a folder name."_s.arg(
                cleanedName, QString(c));
        }
    }
    return {};
}

QString publishedFileName(int page)
{
    return u"z"_s + pageNumberText(page) + u".txt"_s;
}

QString GetText(QStringView text, const QList<QStringView> &linkTargets, const MusicUrls &urls)
{
    QString result;
    appendConvertedText(result, text, linkTargets, urls);
    return result;
}

QString publishedPage(QStringView record, int page, const MusicUrls &urls, PublishOptions options)
{
    // Every field is read in one pass over the record, each value as GetTag reads its first (or k-th) field.
    const QList<QList<QStringView>> fields =
        tagValues(record, {u"<title>", u"<text>", u"<music>", u"<linktext>", u"<linkto>"});
    const QStringView title = fields[0].value(0);
    const QStringView text = fields[1].value(0);
    const QList<QStringView> &music = fields[2];
    const QList<QStringView> &linkTexts = fields[3];
    const QList<QStringView> &linkTargets = fields[4];

    QString out;
    out.reserve(text.size() * 5 / 4 + linkTargets.size() * 48 + 256);
    out.append(u"<title>");
    if (page == 1)
        out.append(u'-');
    out.append(title).append(u"</title>").append(lineEnd);
    out.append(u"<meta name=\"LineWrap\" content=\"false\">").append(lineEnd);
    if (options.backgroundMusic)
        out.append(u"<meta name=\"NowPlaying\" content=\"false\">").append(lineEnd);
    const QStringView musicText = music.value(0);
    if (!musicText.isEmpty())
        appendAnchorLine(out, urls.GetMusic(music.value(1)), musicText);
    appendConvertedText(out, text, linkTargets, urls);
    out.append(lineEnd);
    for (qsizetype k = 0; k < linkTexts.size() && k < linkTargets.size(); ++k) {
        if (linkTexts[k].isEmpty() || linkTargets[k].isEmpty())
            break;
        appendAnchorLine(out, urls.targetUrl(linkTargets[k]), linkTexts[k]);
    }
    if (options.notesMenuLink)
        out.append(u"<a href=\"\\\">Notes menu</a>").append(lineEnd);
    return out;
}

PublishReport PublishProject(const QStringList &pages, const QStringList &musicSlots, const QString &parentFolder,
                             QStringView publishName, PublishOptions options)
{
    PublishReport report;
    const QString name = cleanName(publishName);
    if (name.isEmpty()) {
        report.outcome = PublishReport::Outcome::EmptyName;
        return report;
    }
    report.refusal = publishNameRefusal(name);
    if (!report.refusal.isEmpty()) {
        report.outcome = PublishReport::Outcome::RefusedName;
        return report;
    }
    report.folder = QDir(parentFolder).filePath(name);
    if (const Result<void> made = makePublishFolder(parentFolder, report.folder); !made) {
        report.outcome = PublishReport::Outcome::Failed;
        report.failure = made.error();
        return report;
    }

    const MusicUrls urls(musicSlots);
    const QDir folder(report.folder);
    for (int page = FirstPage; page <= LastPage && page < pages.size(); ++page) {
        if (pages[page].isEmpty())
            continue;
        const QString fileName = publishedFileName(page);
        const Result<void> written = writePublishedFile(
            folder.filePath(fileName), encodeWindows1252(publishedPage(pages[page], page, urls, options)));
        if (!written) {
            report.outcome = PublishReport::Outcome::Failed;
            report.failure = written.error();
            return report;
        }
        report.writtenFiles.append(fileName);
    }
    return report;
}

} // namespace velmora
