#pragma once

#include "platform/messageboxes.h"

namespace velmora::messages {

using namespace Qt::Literals::StringLiterals;

// The questions and notices of the iPod manager and the backup dialog.

inline Message deleteFolderQuestion(const QString &path)
{
    return {u"Are you sure you want to delete...\r\n"_s + path, u"Please confirm"_s, MessageIcon::Question,
            MessageButtons::OkCancel};
}

inline Message folderNotDeleted()
{
    return {u"The folder could not be deleted because    \r\n"
            u"it contains subfolders, read-only, hidden    \r\n"
            u"or system files. Delete it manually using    \r\n"
            u"your file manager.  \r\n"_s,
            u"Operation failed"_s, MessageIcon::Exclamation, MessageButtons::Ok};
}

inline Message folderCopyFailed(const FileError &error)
{
    return fileProblemMessage(u"The folder could not be copied completely; the files copied before this one stay:"_s,
                              error);
}

inline Message tooManyNotes(qsizetype notes)
{
    return {u"The iPod's Notes folder now holds %1 notes.    \r\nThe iPod reads only the first 1,000.    "_s.arg(notes),
            u"Velmora"_s, MessageIcon::Exclamation, MessageButtons::Ok};
}

inline Message backupFailed(const FileError &error)
{
    return fileProblemMessage(u"The backup could not be made:"_s, error);
}

inline Message restoreFailed(const FileError &error)
{
    return fileProblemMessage(u"The backup could not be restored:"_s, error);
}

inline Message loadRestoredProjectQuestion()
{
    return {u"The open project has been restored from its backup.    \r\n"
            u"Load the restored copy now? (Cancel keeps the copy in memory.)    "_s,
            u"Velmora"_s, MessageIcon::Question, MessageButtons::OkCancel};
}

} // namespace velmora::messages
