#include "platform/volumes.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

class TestVolumes : public QObject
{
    Q_OBJECT

private slots:
    void listedByType_data();
    void listedByType();
    void sortedByRootWithNames();
};

void TestVolumes::listedByType_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("listed");

    // Where Fedora, Arch and openSUSE mount sticks and iPods.
    QTest::newRow("iPod under /run, FAT") << u"/run/media/ann/IPOD"_s << QByteArray("vfat") << true;
    QTest::newRow("iPod under /run, Mac") << u"/run/media/ann/IPOD"_s << QByteArray("hfsplus") << true;
    QTest::newRow("stick under /media") << u"/media/ann/STICK"_s << QByteArray("exfat") << true;
    QTest::newRow("NTFS through FUSE") << u"/mnt/windows"_s << QByteArray("fuseblk") << true;
    QTest::newRow("system disk") << u"/"_s << QByteArray("ext4") << true;
    QTest::newRow("EFI partition") << u"/boot/efi"_s << QByteArray("vfat") << true;

    QTest::newRow("processes") << u"/proc"_s << QByteArray("proc") << false;
    QTest::newRow("devices") << u"/dev"_s << QByteArray("devtmpfs") << false;
    QTest::newRow("kernel objects") << u"/sys"_s << QByteArray("sysfs") << false;
    QTest::newRow("control groups") << u"/sys/fs/cgroup"_s << QByteArray("cgroup2") << false;
    QTest::newRow("memory under /run") << u"/run/user/1000"_s << QByteArray("tmpfs") << false;
    QTest::newRow("desktop portal") << u"/run/user/1000/doc"_s << QByteArray("fuse.portal") << false;
    QTest::newRow("desktop shares") << u"/run/user/1000/gvfs"_s << QByteArray("fuse.gvfsd-fuse") << false;
    QTest::newRow("snap image") << u"/snap/core/1234"_s << QByteArray("squashfs") << false;
    QTest::newRow("automount point") << u"/media/net"_s << QByteArray("autofs") << false;
}

void TestVolumes::listedByType()
{
    QFETCH(QString, root);
    QFETCH(QByteArray, type);
    QFETCH(bool, listed);
    const QList<Volume> volumes = listedVolumes({{root, type, u"Name"_s}});
    QCOMPARE(volumes.size(), listed ? 1 : 0);
    if (listed)
        QCOMPARE(volumes[0], (Volume{u"Name"_s, root}));
}

void TestVolumes::sortedByRootWithNames()
{
    const QList<Volume> volumes = listedVolumes({
        {u"/run/media/ann/IPOD"_s, "vfat", u"IPOD"_s},
        {u"/proc"_s, "proc", QString()},
        {u"/"_s, "ext4", QString()},
        {u"/media/ann/STICK"_s, "exfat", u"STICK"_s},
        {u"/run/user/1000"_s, "tmpfs", QString()},
    });
    QCOMPARE(volumes, (QList<Volume>{{QString(), u"/"_s},
                                     {u"STICK"_s, u"/media/ann/STICK"_s},
                                     {u"IPOD"_s, u"/run/media/ann/IPOD"_s}}));
}

QTEST_APPLESS_MAIN(TestVolumes)
#include "tst_volumes.moc"
