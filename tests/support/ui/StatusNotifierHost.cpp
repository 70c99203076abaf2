/*
 * Starts a private D-Bus session daemon with its socket in a temporary directory, then runs a
 * Python panel script on that bus. Lines are sent to the script over a socket pair, and its
 * answers are read from a report file in the same directory. The constructor sets
 * DBUS_SESSION_BUS_ADDRESS so clients made afterwards use this bus, and the destructor stops both
 * processes and unsets it. Items() sends a numbered report request and parses the file once its
 * first line carries that number.
 */
#include "support/ui/StatusNotifierHost.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ui/UserInput.h"

extern char** environ;

namespace velmora::test {

namespace {

std::string FirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> parts;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, '|');)
        parts.push_back(part);
    return parts;
}

}  // namespace

StatusNotifierHost::StatusNotifierHost()
{
    // With 1 as their file descriptor, the print options write the address and then the pid to
    // standard output. When the daemon does not start, the address is empty and Ready() stays
    // false.
    std::istringstream out(RunCommand("dbus-daemon --session --fork --print-address=1 --print-pid=1 --address="
                                      + ShellQuote("unix:path=" + (dir_.path() / "bus").string())));
    std::string address;
    out >> address >> daemon_;
    if (address.empty())
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);

    // Commands go through a socket, so a host that died makes a send fail, not the test.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The far end of the pair becomes the script's standard input, so each line sent is a line the
    // script reads. The child's copy of the near end is closed.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    const std::string report = (dir_.path() / "report").string();
    const char* argv[] = {"/usr/bin/python3", VELMORA_SNI_HOST, report.c_str(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    commands_ = ends[0];
    if (spawned != 0)
        return;
    host_ = pid;
    // The script writes "report ready" as the first line of the report file once it is up, and the
    // wait for it lasts up to 10 s.
    ready_ = WaitUntil([&] { return FirstLine(report) == "report ready"; }, 10000);
}

StatusNotifierHost::~StatusNotifierHost()
{
    if (commands_ >= 0)
        close(commands_);
    if (host_ > 0) {
        kill(host_, SIGTERM);
        // The script is reaped after SIGTERM. The daemon forked itself, so it is only signalled.
        waitpid(host_, nullptr, 0);
    }
    if (daemon_ > 0)
        kill(daemon_, SIGTERM);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void StatusNotifierHost::Send(const std::string& line)
{
    const std::string text = line + "\n";
    // MSG_NOSIGNAL keeps a send to a closed socket from raising SIGPIPE in the test.
    send(commands_, text.data(), text.size(), MSG_NOSIGNAL);
}

std::map<std::string, StatusNotifierHost::Item> StatusNotifierHost::Items()
{
    // The number grows with each call, so a report left from an earlier request, whose first line
    // carries an older number, is not read as this one.
    const std::string number = std::to_string(++reports_);
    const std::string report = (dir_.path() / "report").string();
    Send("report " + number);
    std::map<std::string, Item> items;
    if (!WaitUntil([&] { return FirstLine(report) == "report " + number; }))
        return items;
    std::ifstream in(report);
    std::string line;
    std::getline(in, line);
    // Each later line has the form id|field|value. A menu line with five parts gives label,
    // enabled ("1") and checked. For example, "a|menu|_Pause|1|0" gives {"_Pause", true, "0"}, and
    // any other menu line becomes an enabled entry with "-".
    while (std::getline(in, line)) {
        const std::vector<std::string> parts = Split(line);
        if (parts.size() < 3)
            continue;
        Item& item = items[parts[0]];
        if (parts[1] == "status")
            item.status = parts[2];
        else if (parts[1] == "title")
            item.title = parts[2];
        else if (parts[1] == "icon")
            item.picture = parts[2];
        else if (parts[1] == "menu" && parts.size() == 5)
            item.menu.push_back({parts[2], parts[3] == "1", parts[4]});
        else if (parts[1] == "menu")
            item.menu.push_back({parts[2], true, "-"});
    }
    return items;
}

void StatusNotifierHost::Activate(const std::string& id) { Send("activate " + id); }

void StatusNotifierHost::Click(const std::string& id, const std::string& label) { Send("click " + id + " " + label); }

}  // namespace velmora::test
