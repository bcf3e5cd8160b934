#include "music/musicslot.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

class TestMusicSlot : public QObject
{
    Q_OBJECT

private slots:
    void recordFromValues_data();
    void recordFromValues();
    void valuesFromRecord_data();
    void valuesFromRecord();
    void fieldTable();
    void referenceSlot_data();
    void referenceSlot();
    void writtenReference();
    void pageTargets_data();
    void pageTargets();
};

void TestMusicSlot::recordFromValues_data()
{
    QTest::addColumn<QStringList>("values");  // song, album, composer, artist, genre, playlist, notes
    QTest::addColumn<QString>("record");

    QTest::newRow("song and notes") << QStringList{u"Blue"_s, {}, {}, {}, {}, {}, u"live take"_s}
                                    << u"<song>Blue</song><notes>live take</notes>"_s;
    QTest::newRow("all seven in field order")
        << QStringList{u"S"_s, u"Al"_s, u"C"_s, u"Ar"_s, u"G"_s, u"P"_s, u"N"_s}
        << u"<song>S</song><album>Al</album><composer>C</composer><artist>Ar</artist><genre>G</genre>"
           "<playlist>P</playlist><notes>N</notes>"_s;
    QTest::newRow("only the playlist") << QStringList{{}, {}, {}, {}, {}, u"Road trip"_s, {}}
                                       << u"<playlist>Road trip</playlist>"_s;
    QTest::newRow("all empty is a free slot") << QStringList(7) << QString();
    QTest::newRow("values stored as they are")
        << QStringList{u"A & B, \"live\""_s, {}, {}, u" spaced "_s, {}, {}, {}}
        << u"<song>A & B, \"live\"</song><artist> spaced </artist>"_s;
}

void TestMusicSlot::recordFromValues()
{
    QFETCH(QStringList, values);
    QFETCH(QString, record);
    MusicSlotValues slot;
    std::copy(values.begin(), values.end(), slot.begin());
    QCOMPARE(musicSlotRecord(slot), record);
}

void TestMusicSlot::valuesFromRecord_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("free slot") << QString() << QStringList(7);
    QTest::newRow("absent fields read empty")
        << u"<artist>Ann Lee</artist><song>Blue</song>"_s
        << QStringList{u"Blue"_s, {}, {}, u"Ann Lee"_s, {}, {}, {}};
    QTest::newRow("the first element of a tag counts")
        << u"<genre>Jazz</genre><genre>Pop</genre>"_s << QStringList{{}, {}, {}, {}, u"Jazz"_s, {}, {}};
    QTest::newRow("unclosed field reads empty")
        << u"<notes>x</notes><album>Kind of"_s << QStringList{{}, {}, {}, {}, {}, {}, u"x"_s};
}

void TestMusicSlot::valuesFromRecord()
{
    QFETCH(QString, record);
    QFETCH(QStringList, values);
    const MusicSlotValues read = musicSlotValues(record);
    QCOMPARE(QStringList(read.begin(), read.end()), values);
    QCOMPARE(musicSlotValue(record, MusicField::Artist), values[3]);
}

void TestMusicSlot::fieldTable()
{
    QStringList tags;
    QStringList keys;
    for (const MusicFieldInfo &field : musicFields()) {
        tags << field.tag.toString();
        keys << field.key.toString();
    }
    QCOMPARE(tags, (QStringList{u"<song>"_s, u"<album>"_s, u"<composer>"_s, u"<artist>"_s, u"<genre>"_s,
                                u"<playlist>"_s, u"<notes>"_s}));
    QCOMPARE(keys, (QStringList{u"song"_s, u"album"_s, u"composer"_s, u"artist"_s, u"genre"_s, u"playlist"_s,
                                QString()}));
    QCOMPARE(musicField(MusicField::Composer).boxLabel, u"Composer:");
    QCOMPARE(musicField(MusicField::Notes).widthSample, u"THESE ARE SOME NOTES");
}

void TestMusicSlot::referenceSlot_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("startsAsMusic");

    QTest::newRow("M7") << u"M7"_s << 7 << true;
    QTest::newRow("lower-case m7") << u"m7"_s << 7 << true;
    QTest::newRow("leading zero M07") << u"M07"_s << 7 << true;
    QTest::newRow("M100") << u"M100"_s << 100 << true;
    QTest::newRow("digits stop at a letter") << u"M12x3"_s << 12 << true;
    QTest::newRow("page target 000 names slot 0") << u"000"_s << 0 << false;
    QTest::newRow("no digits") << u"Mx"_s << 0 << true;
    QTest::newRow("letter only") << u"M"_s << 0 << true;
    QTest::newRow("empty") << QString() << 0 << false;
    QTest::newRow("a space before the digits") << u"M 7"_s << 0 << true;
    QTest::newRow("huge number stays huge") << u"M99999999999999999999"_s << 999'999'999 << true;
}

void TestMusicSlot::referenceSlot()
{
    QFETCH(QString, reference);
    QFETCH(int, slot);
    QFETCH(bool, startsAsMusic);
    QCOMPARE(musicReferenceSlot(reference), slot);
    QCOMPARE(startsAsMusicReference(reference), startsAsMusic);
}

void TestMusicSlot::writtenReference()
{
    QCOMPARE(musicReference(1), u"M1"_s);
    QCOMPARE(musicReference(100), u"M100"_s);
    QCOMPARE(musicReference(0), u"M0"_s);
}

void TestMusicSlot::pageTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("page");

    QTest::newRow("002") << u"002"_s << true;
    QTest::newRow("1000 names no page but is a number") << u"1000"_s << true;
    QTest::newRow("000") << u"000"_s << false;
    QTest::newRow("M3") << u"M3"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("word") << u"home"_s << false;
    QTest::newRow("digits then letters") << u"5b"_s << true;
}

void TestMusicSlot::pageTargets()
{
    QFETCH(QString, target);
    QFETCH(bool, page);
    QCOMPARE(isPageTarget(target), page);
}

QTEST_APPLESS_MAIN(TestMusicSlot)
#include "tst_musicslot.moc"
