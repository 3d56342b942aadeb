#pragma once

#include <QByteArray>
#include <QList>

#include <mutex>

// A module of the program's own that keeps a large library out of every start:
// loaded when its function is first asked for, from the first of its candidate
// files that loads and has that function, and kept loaded. Where none loads,
// `whenMissing` is said once as a warning. Safe on any thread.
class ProgramModule {
public:
    ProgramModule(QList<QByteArray> candidates, const char* function, const char* whenMissing);

    // The function, or null when none of the candidates loads.
    void* function();
    // The file loaded, or empty when none of the candidates loads.
    QByteArray loadedFrom();

    // The module file `name` beside the program (the build tree), then in the
    // folder where the program's modules are installed. Ask on the main thread.
    static QList<QByteArray> programCandidates(const char* name);

private:
    void load();

    const QList<QByteArray> m_candidates;
    const char* m_functionName;
    const char* m_whenMissing;
    std::once_flag m_loading;
    void* m_function = nullptr;
    QByteArray m_loadedFrom;
};
