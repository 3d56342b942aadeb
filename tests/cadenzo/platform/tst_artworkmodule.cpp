#include "platform/Artwork.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

// Built into a folder of its own, where no artwork module lies beside it nor
// is installed: pictures are left transparent, which is said once, and never
// kept, so a start that has the module draws them.
class TestArtworkModule : public QObject {
    Q_OBJECT

private slots:
    void picturesAreBlankAndNotKept();
};

void TestArtworkModule::picturesAreBlankAndNotKept()
{
    const TestEnvironment env;
    QTest::ignoreMessage(QtWarningMsg, "cadenzo: no artwork module (cadenzo-artwork.so) loads, "
                                       "so pictures are left blank");
    for (const QString& name : {u"background.svg"_s, u"title.svg"_s}) {
        const QImage picture = artwork::picture(name, QSize(40, 30)).toImage();
        QCOMPARE(picture.size(), QSize(40, 30));
        QImage transparent(picture.size(), picture.format());
        transparent.fill(Qt::transparent);
        QCOMPARE(picture, transparent);
        QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        QVERIFY(!artwork::draw(name, painter, QRectF(0, 0, 20, 20)));
    }
    QCoreApplication::sendPostedEvents();
    QCOMPARE(QDir(env.cacheDir() + "/pictures"_L1).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestArtworkModule)
#include "tst_artworkmodule.moc"
