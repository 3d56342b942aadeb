#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>
#include <functional>

class ProgramEnd;
class SingleInstance;
struct CommandContext;

// How the program starts, before its window is shown: a first run when there
// is no settings file, the single instance, the settings, the start drive and
// folder, the title and an untitled, empty document.
class Startup {
    Q_DECLARE_TR_FUNCTIONS(Startup)

public:
    // `runFirstSetup` runs Setup for the first run and is true when it was
    // closed with its settings written, false when it was cancelled.
    Startup(CommandContext& context, SingleInstance& instance, ProgramEnd& end,
            std::function<bool()> runFirstSetup);

    // True when the window is to be shown; false when the program was ended on the way.
    bool run();

private:
    bool runFirstRun();
    bool takeInstance();
    bool ReadSettings();
    // An empty value is said with `failure` and ends the program.
    bool readSettingOrEnd(QByteArrayView key, int room, const QString& failure, QByteArray& into);
    void selectStartDrive();

    CommandContext& m_context;
    SingleInstance& m_instance;
    ProgramEnd& m_end;
    std::function<bool()> m_runFirstSetup;
};
