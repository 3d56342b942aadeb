/*
 * Finds the first candidate library that both loads and exports the wanted symbol, on the first
 * call to either accessor. Both accessors pass through the same once flag, so the two result
 * members are complete before a caller reads them and do not change afterwards.
 */
#include "files/ProgramModule.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

ProgramModule::ProgramModule(QList<QByteArray> candidates, const char* function,
                             const char* whenMissing)
    : m_candidates(std::move(candidates))
    , m_functionName(function)
    , m_whenMissing(whenMissing)
{
}

void* ProgramModule::function()
{
    std::call_once(m_loading, [this] { load(); });
    return m_function;
}

QByteArray ProgramModule::loadedFrom()
{
    std::call_once(m_loading, [this] { load(); });
    return m_loadedFrom;
}

void ProgramModule::load()
{
    for (const QByteArray& file : m_candidates) {
        // Never unloaded: another thread may still be calling into it at the end.
        void* module = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            continue;
        // A library that loads but lacks the symbol is closed again and the search goes on, so it
        // does not hide a later candidate that has it.
        if (void* function = ::dlsym(module, m_functionName)) {
            m_function = function;
            m_loadedFrom = file;
            return;
        }
        ::dlclose(module);
    }
    qWarning("%s", m_whenMissing);
}

QList<QByteArray> ProgramModule::programCandidates(const char* name)
{
    const QByteArray folder = QFile::encodeName(QCoreApplication::applicationDirPath()) + '/';
    return {folder + name, folder + CADENZO_MODULE_DIR_FROM_PROGRAM "/" + name};
}
