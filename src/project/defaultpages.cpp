#include "project/defaultpages.h"

using namespace Qt::Literals::StringLiterals;

namespace velmora {

QStringList defaultPages(DefaultPageChoice choice, const QString &webAddress)
{
    const QString titleRecord = u"<title>Title</title><text>This is the first page of the document.</text>"
                                "<note>First page of Velmora</note>"_s;
    const QString contentsRecord = u"<title>Contents</title><text>Contents page with links to other pages</text>"
                                   "<note>Links to documents</note>"_s;
    const QString aboutRecord = u"<title>About</title><text>Enter your name, copyright information etc.<p><p>"
                                "Created with Velmora<p>"_s
                                + webAddress + u"<p></text><note>Creator + copyright</note>"_s;
    const QString toContents = u"<linktext>Contents</linktext><linkto>002</linkto>"_s;
    const QString toAboutThird = u"<linktext>About</linktext><linkto>003</linkto>"_s;
    const QString toAboutSecond = u"<linktext>About</linktext><linkto>002</linkto>"_s;
    const QString toTitle = u"<linktext>Title page</linktext><linkto>001</linkto>"_s;

    QStringList pages;
    if (choice.title) {
        QString links;
        if (choice.contents)
            links += toContents;
        if (choice.about && choice.contents)
            links += toAboutThird;
        if (choice.about && !choice.contents)
            links += toAboutSecond;
        pages << titleRecord + u"<link>"_s + links + u"</link>"_s;
    }
    const QString backToTitle = choice.title ? toTitle : QString();
    if (choice.contents)
        pages << contentsRecord + u"<link>"_s + backToTitle + u"</link>"_s;
    if (choice.about)
        pages << aboutRecord + u"<link>"_s + backToTitle + u"</link>"_s;
    return pages;
}

} // namespace velmora
