#pragma once

#include "model/linktarget.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace velmora {

inline constexpr int LinkRows = 49;  // link entries the editor shows

struct LinkEntry
{
    QString text;
    QString target;

    friend bool operator==(const LinkEntry &, const LinkEntry &) = default;
};

// A page as the editor shows it: one value per field. Link lines are stored with CR LF.
struct PageFields
{
    QString title;
    QString note;
    QString text;
    QString musicText;
    QString musicReference;
    QList<LinkEntry> links;  // every entry of the record's link block, in order; the editor shows the first 49

    friend bool operator==(const PageFields &, const PageFields &) = default;
};

// Reads each field as the editor loads it: the first title, note and text, the two music fields, and every
// link entry of the first link block.
PageFields splitPageRecord(QStringView record);

// The record the editor stores: title, note, text, link block, music pair, each only when not empty, values
// trimmed of spaces. Link entries without a target are dropped; page-number targets get three digits.
QString buildPageRecord(const PageFields &fields);

// The page text field works with "\n" (and the text document's own separators U+2029 and U+2028); records
// hold CR LF.
QString editorTextFromRecord(QStringView text);
QString recordTextFromEditor(QStringView text);

} // namespace velmora
