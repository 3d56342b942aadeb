// A file system whose server has stopped answering, as a network server gone
// away while its client still holds the root's attributes: the root can be
// looked at, and nothing else is ever answered. Folder opens and reads, name
// look-ups and file opens are held; each waits until the server ends, which
// fails them all.
//
//   dead_mount_server FOLDER
//
// Says "mounted" on standard output once it serves requests, then "held" and
// the request's name for each request it holds. Ends on SIGTERM, SIGINT or
// SIGHUP, or when the thread that started it ends, and leaves no mount behind.

#define FUSE_USE_VERSION 34

#include <fuse_lowlevel.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<fuse_req_t> held;

void say(const std::string& line)
{
    const std::string text = line + '\n';
    // Unbuffered, so the starter sees each line when it happens.
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0)
        return;
}

void hold(fuse_req_t req, const char* what)
{
    held.push_back(req);
    say(std::string("held ") + what);
}

void init(void*, fuse_conn_info*)
{
    say("mounted");
}

// As a client keeps it cached: answered, and kept for a day.
void getattr(fuse_req_t req, fuse_ino_t ino, fuse_file_info*)
{
    if (ino != FUSE_ROOT_ID) {
        hold(req, "getattr");
        return;
    }
    struct stat root {};
    root.st_ino = FUSE_ROOT_ID;
    root.st_mode = S_IFDIR | 0755;
    root.st_nlink = 2;
    root.st_uid = ::geteuid();
    root.st_gid = ::getegid();
    fuse_reply_attr(req, &root, 86400.0);
}

void lookup(fuse_req_t req, fuse_ino_t, const char*)
{
    hold(req, "lookup");
}

void opendir(fuse_req_t req, fuse_ino_t, fuse_file_info*)
{
    hold(req, "opendir");
}

void readdir(fuse_req_t req, fuse_ino_t, size_t, off_t, fuse_file_info*)
{
    hold(req, "readdir");
}

void open(fuse_req_t req, fuse_ino_t, fuse_file_info*)
{
    hold(req, "open");
}

// What every caller still waiting gets once the server has gone.
void failHeld()
{
    for (fuse_req_t req : held)
        fuse_reply_err(req, ENOTCONN);
    held.clear();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dead_mount_server FOLDER\n");
        return 2;
    }
    // A test that dies leaves no server, and so no mount, behind.
    const pid_t starter = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != starter)
        return 1;

    fuse_lowlevel_ops ops{};
    ops.init = init;
    ops.getattr = getattr;
    ops.lookup = lookup;
    ops.opendir = opendir;
    ops.readdir = readdir;
    ops.open = open;

    char program[] = "dead_mount_server";
    char option[] = "-o";
    char names[] = "fsname=deadmount,subtype=deadmount";
    char* args[] = {program, option, names, nullptr};
    fuse_args fuseArgs = FUSE_ARGS_INIT(3, args);
    fuse_session* session = fuse_session_new(&fuseArgs, &ops, sizeof(ops), nullptr);
    if (!session)
        return 1;
    int status = 1;
    if (fuse_set_signal_handlers(session) == 0) {
        if (fuse_session_mount(session, argv[1]) == 0) {
            status = fuse_session_loop(session) < 0 ? 1 : 0;
            failHeld();
            fuse_session_unmount(session);
        }
        fuse_remove_signal_handlers(session);
    }
    fuse_session_destroy(session);
    return status;
}
