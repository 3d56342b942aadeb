// Copies a playlist and its songs into a folder as "Copy List and Songs To…"
// does, with no window: for bench/copy-vs-cp.sh.
//   copy-list LIST.m3u TARGET [numbered] [no-extinf]
// Files in the target's way are replaced. Prints what the summary counts.
#include "devicecopy/DeviceCopy.h"
#include "files/PlaylistFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument, so three means that list and target are
    // both given. Wrong usage exits with 2, a failure with 1.
    if (args.size() < 3) {
        std::fprintf(stderr, "copy-list LIST.m3u TARGET [numbered] [no-extinf]\n");
        return 2;
    }
    const QByteArray list = QFile::encodeName(args.at(1));
    PlaylistContents contents;
    if (const PlaylistRead read = ReadM3u(list, contents); !read.ok()) {
        std::fprintf(stderr, "%s\n", read.text().c_str());
        return 1;
    }
    CopyChoices choices;
    choices.target = QFile::encodeName(args.at(2));
    choices.listName = QStringLiteral("list");
    // The options may come in either order. Without them the folders are kept and extinf stays on.
    choices.layout =
        args.contains(QStringLiteral("numbered")) ? CopyLayout::Numbered : CopyLayout::KeepFolders;
    choices.extinf = !args.contains(QStringLiteral("no-extinf"));
    DeviceCopy copy(contents.entries,
                    EntryFiles(QFile::encodeName(QFileInfo(args.at(1)).absolutePath()), nullptr),
                    choices);
    // Both handlers are connected before the survey starts, so neither signal can be missed. A
    // refusal ends the program before anything is copied.
    QObject::connect(&copy, &DeviceCopy::surveyed, &app, [&] {
        if (!copy.refusal().isEmpty()) {
            std::fprintf(stderr, "%s\n", copy.refusal().toUtf8().constData());
            app.exit(1);
            return;
        }
        // Every clash is answered with "replace" before the copy starts, as there is nobody to
        // ask.
        for (qsizetype i = 0; i < copy.clashes().size(); ++i)
            copy.replaceClash(int(i), true);
        copy.startCopy();
    });
    // Exits with 0 only if no song was left out and the list itself reported no failure; unchanged
    // songs do not count as failures.
    QObject::connect(&copy, &DeviceCopy::finished, &app, [&] {
        const CopyReport& report = copy.report();
        std::printf("copied %d (%llu bytes), unchanged %d, not copied %lld\n", report.copied,
                    static_cast<unsigned long long>(report.copiedBytes), report.unchanged,
                    static_cast<long long>(report.notCopied.size()));
        app.exit(report.notCopied.isEmpty() && report.listFailure.isEmpty() ? 0 : 1);
    });
    copy.startSurvey();
    return app.exec();
}
