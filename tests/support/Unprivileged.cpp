/*
 * Lowers the effective user when it is root and raises it again at the end; another user is left
 * as it is.
 */
#include "support/Unprivileged.h"

#include <QtGlobal>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

} // namespace

Unprivileged::Unprivileged()
    : m_wasRoot(::geteuid() == 0)
    , m_lowered(m_wasRoot && ::seteuid(kNobody) == 0)
{
}

Unprivileged::~Unprivileged()
{
    if (m_lowered && ::seteuid(0) != 0)
        qFatal("cannot become root again");
}
