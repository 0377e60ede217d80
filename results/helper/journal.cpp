// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal.h"

#include "json.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace journal {

namespace {

using json::Value;

// Keeps a seat's record of test attempts and passes it on to a shared journal folder. A handed
// JSON record is checked and rebuilt with the helper's own stamps, then appended to its attempt's
// file in a local spool; a later delivery copies waiting attempts into a folder per day. Spooling
// and delivering share only the spool folder and take different locks there, so a slow journal
// does not hold up a press. Files are replaced by rename, which lets a reader without the lock see
// whole contents. The settings reader and the report on the installation stand beside this path.
StepHook stepHook = nullptr;

// Announces a point reached in writing or delivering to the hook, if one is set. The points lie
// between operations that leave different traces on disk, so a hook that stops the process there
// shows what the next run finds.
void Step(const char *step)
{
    if (stepHook)
        stepHook(step);
}

// strerror() may reuse its buffer, so the text is copied at once. Callers must read errno before
// any other call that could change it.
std::string ErrorText(int error)
{
    return std::strerror(error);
}

// Owns one descriptor and closes it when it goes out of scope; -1 stands for none. It can be moved
// but not copied, so a descriptor has one owner and is not closed twice.
class Fd final {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The source is left at -1, so its destructor does not close the descriptor that now belongs
    // to this one.
    Fd(Fd &&other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    // Swapping hands the old descriptor to the temporary on the right, whose destructor closes it.
    Fd &operator=(Fd &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // For callers that need the result of close(), as WriteWhole does, or that must let go before
    // the end of the scope, as Deliver does with its lock. Setting -1 keeps the destructor from
    // closing a number that may by then belong to another file.
    int Close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// Returns false so that a caller can refuse and explain in one statement. A null why is allowed
// and drops the text. A later call overwrites an earlier one, so after several failures the last
// reason is the one reported; Checker::Refuse keeps the first instead.
bool Fail(std::string *why, std::string text)
{
    if (why)
        *why = std::move(text);
    return false;
}

// Opens a folder that must be one: never through a symbolic link in its own
// place, never blocking on whatever else stands there.
Fd OpenFolder(int at, const std::string &path, std::string *why)
{
    Fd fd(::openat(at, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        // Saved first, because building the message allocates and may change errno. The caller
        // gets an empty Fd and has to test it.
        const int error = errno;
        Fail(why, path + ": " +
                      (error == ELOOP     ? std::string("a symbolic link, not a folder")
                       : error == ENOTDIR ? std::string("not a folder")
                                          : ErrorText(error)));
    }
    return fd;
}

// Reads a regular file whole. A missing file reads as empty with *exists
// false; anything but a regular file (a FIFO, a device, a symbolic link) is
// refused without ever blocking on it.
bool ReadRegular(int dir, const std::string &name, std::size_t limit, std::string &out, bool *exists,
                 std::string *why, struct stat *status = nullptr)
{
    // Both results are reset before anything can fail, so a caller that reuses its variables from
    // one file to the next does not see the previous file's content or flag.
    out.clear();
    *exists = false;
    Fd fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd) {
        if (errno == ENOENT)
            return true;
        return Fail(why, name + ": " + (errno == ELOOP ? std::string("a symbolic link") : ErrorText(errno)));
    }
    // The type is checked on the open descriptor, not on the name, so what is checked is what is
    // read even if the name is replaced meanwhile.
    struct stat own {};
    if (::fstat(fd.get(), &own) != 0)
        return Fail(why, name + ": " + ErrorText(errno));
    if (!S_ISREG(own.st_mode))
        return Fail(why, name + ": not a regular file");
    // Turns away an oversized file before reading any of it. The test inside the loop is still
    // needed for files that report size 0 or grow while being read.
    if (static_cast<std::size_t>(own.st_size) > limit)
        return Fail(why, name + ": larger than it can be");
    if (status)
        *status = own;
    // Read to the end, not to the size: the files of /proc say 0.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Fail(why, name + ": " + ErrorText(errno));
        if (got == 0)
            break;
        out.append(buffer, static_cast<std::size_t>(got));
        if (out.size() > limit)
            return Fail(why, name + ": larger than it can be");
    }
    *exists = true;
    return true;
}

// Replaces name in dir with content, whole or not at all: a temporary name
// in the same folder, synced, renamed over, the folder synced. A reader
// (or the next helper after a crash) sees the old file or the new one,
// never part of either. The temporary name is the file's own, so the next
// writer of the same file (under the same lock) clears what a killed one
// left.
bool WriteWhole(int dir, const std::string &name, std::string_view content, mode_t mode, std::string *why)
{
    // The leading dot keeps Pending from taking a half-written attempt for a real one:
    // "pc1_a7.jsonl" is written as ".pc1_a7.jsonl.part".
    const std::string temporary = "." + name + ".part";
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    Fd fd(::openat(dir, temporary.c_str(), flags, mode));
    // O_EXCL refuses an existing name, so a leftover is removed and creation tried once more. The
    // file written to is thus a new one of this process's own, not one that somebody else holds
    // open.
    if (!fd && errno == EEXIST && ::unlinkat(dir, temporary.c_str(), 0) == 0)
        fd = Fd(::openat(dir, temporary.c_str(), flags, mode));
    if (!fd)
        return Fail(why, temporary + ": " + ErrorText(errno));
    Step("created");
    // Gives up before the rename: the old file stays as it was and the temporary one goes. errno
    // is saved first because close() and unlinkat() may overwrite it.
    const auto abandon = [&](const std::string &what) {
        const int error = errno;
        fd.Close();
        ::unlinkat(dir, temporary.c_str(), 0);
        return Fail(why, temporary + ": " + what + ": " + ErrorText(error));
    };
    std::size_t done = 0;
    bool halfway = false;
    // Nine bytes go as 4 and then 5; one byte goes at once, since max() lifts the half of 0 to 1.
    // A short write just leaves more for the next round. Empty content skips the loop, and the
    // file is still synced and renamed.
    while (done < content.size()) {
        // Written in two halves, so that a stop between them leaves a cut
        // temporary file behind.
        const std::size_t chunk =
            halfway ? content.size() - done : std::max<std::size_t>(1, content.size() / 2);
        const ssize_t put = ::write(fd.get(), content.data() + done, chunk);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return abandon("cannot write");
        done += static_cast<std::size_t>(put);
        if (!halfway) {
            halfway = true;
            Step("written in part");
        }
    }
    // The mode given to openat() is narrowed by the umask: with 077, 0640 would become 0600 and
    // the group could not read the file. fchmod() sets the exact mode, and before the rename, so
    // the final name does not appear with the wrong one.
    if (::fchmod(fd.get(), mode) != 0)
        return abandon("cannot set its mode");
    // Must come before the rename; otherwise a power cut could leave the final name pointing at
    // data that had not reached the disk.
    if (::fsync(fd.get()) != 0)
        return abandon("cannot sync");
    Step("synced");
    if (fd.Close() != 0) {
        ::unlinkat(dir, temporary.c_str(), 0);
        return Fail(why, temporary + ": cannot close: " + ErrorText(errno));
    }
    if (::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(dir, temporary.c_str(), 0);
        return Fail(why, name + ": cannot rename into place: " + ErrorText(error));
    }
    Step("renamed");
    // Makes the rename itself durable. The new file is already in place here, so a false result
    // from this point does not mean that the old content is still there.
    if (::fsync(dir) != 0)
        return Fail(why, name + ": cannot sync its folder: " + ErrorText(errno));
    Step("folder synced");
    return true;
}

// In privileged mode the group may read, so a helper run by another account can read and deliver
// the file. It has no need to write into it, because WriteWhole replaces files through the
// folder's permissions.
mode_t FileMode(Mode mode)
{
    return mode == Mode::Privileged ? 0640 : 0600;
}

// An advisory lock on a file of the spool; released when the descriptor
// closes, so a killed helper never leaves it held.
Fd Lock(int spool, const char *name, Mode mode, bool wait, bool *busy, std::string *why)
{
    *busy = false;
    // Read access is all flock() needs, so helpers of every account at the
    // seat share the file whoever made it.
    Fd fd(::openat(spool, name, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                   FileMode(mode)));
    struct stat status {};
    if (!fd || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        Fail(why, std::string(name) + ": cannot lock: " + (fd ? "not a regular file" : ErrorText(errno)));
        return Fd();
    }
    // With wait false a held lock comes back as an empty Fd with *busy set and why untouched; any
    // other failure fills why. Callers that do not wait must look at busy before they treat the
    // empty Fd as an error.
    while (::flock(fd.get(), LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK)
            *busy = true;
        else
            Fail(why, std::string(name) + ": cannot lock: " + ErrorText(errno));
        return Fd();
    }
    return fd;
}

// The spool folder; the account's own one is made on first use.
Fd OpenSpool(const Place &place, std::string *why)
{
    // Only an absolute path is taken, so the spool does not depend on the folder the helper was
    // started in.
    if (place.spool.empty() || place.spool.front() != '/') {
        Fail(why, "no spool folder");
        return Fd();
    }
    // For "/home/ann/spool" this tries "/home", "/home/ann" and then the whole path, where find()
    // gives npos and the loop ends. Folders that exist are passed over. Any other failure stops
    // the loop and leaves OpenFolder below to say what is wrong. In privileged mode the spool has
    // to exist already.
    if (place.mode == Mode::User) {
        // Each missing parent in turn, private to the account.
        for (std::size_t slash = place.spool.find('/', 1);; slash = place.spool.find('/', slash + 1)) {
            const std::string part = place.spool.substr(0, slash);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                break;
            if (slash == std::string::npos)
                break;
        }
    }
    Fd fd = OpenFolder(AT_FDCWD, place.spool, why);
    if (!fd)
        return fd;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        Fail(why, place.spool + ": " + ErrorText(errno));
        return Fd();
    }
    // Privileged: the folder belongs to the helper's effective group and gives others nothing,
    // whoever owns it. User: it belongs to the account itself, and neither group nor others have
    // any right. Mode 0750 would therefore fail for an account's own spool but pass for the
    // helper's.
    const bool closed = place.mode == Mode::Privileged
                            ? status.st_gid == ::getegid() && (status.st_mode & S_IRWXO) == 0
                            : status.st_uid == ::getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    if (!closed) {
        Fail(why, place.spool + ": the spool is open to others (owner " + std::to_string(status.st_uid) +
                      ", group " + std::to_string(status.st_gid) + ")");
        return Fd();
    }
    return fd;
}

// The attempt becomes part of a file name in Spool, so neither '/' nor '.' may be in it, and its
// length is bounded to 1 to 64 characters. The ranges are spelled out so that the locale has no
// say.
bool IsAttemptName(std::string_view text)
{
    if (text.empty() || text.size() > 64)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Strips '\r' as well, so settings with CRLF line ends read the same. Text made only of blanks
// gives an empty string.
std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The checked record, built field by field from what was handed.
class Checker final {
public:
    Checker(const Value &record, std::string *why) : m_record(record), m_why(why) {}

    // Returns null both for an absent field and for one of the wrong kind; only Ok() tells them
    // apart. An absent optional field leaves the check good, but an optional field of the wrong
    // kind refuses the record. The pointer leads into the record, which must outlive it.
    const Value *Field(const char *key, Value::Kind kind, bool needed)
    {
        const Value *value = m_record.Find(key);
        if (!value) {
            if (needed)
                Refuse(std::string("missing field \"") + key + "\"");
            return nullptr;
        }
        if (value->kind != kind) {
            Refuse(std::string("field \"") + key + "\" is of the wrong type");
            return nullptr;
        }
        return value;
    }

    // A null value gives false without a new refusal, since Field has already dealt with it. Both
    // bounds are allowed values.
    bool Number(const Value *value, const char *key, std::int64_t lowest, std::int64_t highest)
    {
        if (value && (value->number < lowest || value->number > highest))
            return Refuse(std::string("field \"") + key + "\" out of range");
        return value != nullptr;
    }

    // The first reason is kept, because later ones often follow from it. Checking can go on after
    // a refusal as long as Ok() is asked before the fields are used.
    bool Refuse(std::string text)
    {
        if (m_ok && m_why)
            *m_why = std::move(text);
        m_ok = false;
        return false;
    }

    bool Ok() const { return m_ok; }

private:
    const Value &m_record;
    std::string *m_why;
    bool m_ok = true;
};

Value Text(std::string text)
{
    Value value;
    value.kind = Value::Kind::String;
    value.text = std::move(text);
    return value;
}

Value Whole(std::int64_t number)
{
    Value value;
    value.kind = Value::Kind::Number;
    value.number = number;
    return value;
}

Value Flag(bool flag)
{
    Value value;
    value.kind = Value::Kind::Bool;
    value.boolean = flag;
    return value;
}

// The limit counts characters, not bytes, so text in any alphabet keeps the same length.
std::string Cut(const std::string &text)
{
    return std::string(json::FirstCharacters(text, kLongestAnswer));
}

bool IsIsoTime(std::string_view text)
{
    // "2026-12-17T09:05:00+03:00", or with Z, or with milliseconds.
    if (text.size() < 20 || text.size() > 40)
        return false;
    // The first 19 places are checked one by one: '-' at 4 and 7, 'T' at 10, ':' at 13 and 16,
    // digits elsewhere. Only the shape is tested, so month 13 passes. AttemptDay relies on it: the
    // first ten characters can hold only digits and '-', and so are fit for a folder name.
    for (std::size_t i = 0; i < 19; ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        if ((i == 4 || i == 7) ? c != '-' : i == 10 ? c != 'T' : (i == 13 || i == 16) ? c != ':' : !digit)
            return false;
    }
    return std::all_of(text.begin() + 19, text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ':' || c == '.' || c == 'Z';
    });
}

std::string FirstLine(std::string_view text)
{
    return std::string(text.substr(0, text.find('\n')));
}

// The day of an attempt: the date of its first press, which the helper
// stamped itself.
std::optional<std::string> AttemptDay(std::string_view content)
{
    // Only the first line counts, so an attempt begun at 23:50 and continued after midnight stays
    // in one day's folder, and each later delivery replaces the same file there.
    const std::optional<Value> first = json::Parse(FirstLine(content), nullptr);
    if (!first || first->kind != Value::Kind::Object)
        return std::nullopt;
    const Value *pressed = first->Find("pressed");
    if (!pressed || pressed->kind != Value::Kind::String || !IsIsoTime(pressed->text))
        return std::nullopt;
    return pressed->text.substr(0, 10);
}

// For a privileged run the group must be the helper's, others must have no rights, and the owner
// must be root or the helper's effective user, since an owner can change the mode at will. A run
// with the account's own rights has no such demand to make.
bool FolderClosed(const struct stat &status, Mode mode)
{
    if (mode == Mode::User)
        return true;
    return status.st_gid == ::getegid() && (status.st_mode & S_IRWXO) == 0 &&
           (status.st_uid == 0 || status.st_uid == ::geteuid());
}

// One attempt as read from the spool. The content is held whole, so the size noted after delivery
// is that of exactly the bytes delivered, even if a press is added meanwhile.
struct SpoolEntry {
    std::string name;
    std::string content;
    time_t changed = 0;
};

// The attempts of the spool and what of each was delivered.
bool Pending(int spool, std::vector<SpoolEntry> &pending, std::vector<SpoolEntry> *done, std::string *why)
{
    // The listing takes a descriptor of its own, closed with it.
    const int forListing = ::openat(spool, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = forListing >= 0 ? ::fdopendir(forListing) : nullptr;
    if (!dir) {
        if (forListing >= 0)
            ::close(forListing);
        return Fail(why, "cannot list the spool: " + ErrorText(errno));
    }
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Names with a leading dot are the spool's own: locks, hourly counts and unfinished files.
        if (!name.empty() && name.front() != '.' && EndsWith(name, ".jsonl"))
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir() promises no order; sorting makes runs repeatable.
    std::sort(names.begin(), names.end());
    bool ok = true;
    for (const std::string &name : names) {
        SpoolEntry entry;
        entry.name = name;
        bool exists = false;
        struct stat status {};
        // One unreadable attempt makes the result false but does not keep the others from being
        // listed.
        if (!ReadRegular(spool, name, kLargestAttempt, entry.content, &exists, why, &status)) {
            ok = false;
            continue;
        }
        if (!exists)
            continue;
        entry.changed = status.st_mtime;
        std::string sent;
        if (!ReadRegular(spool, name.substr(0, name.size() - 6) + ".sent", 64, sent, &exists, why))
            ok = false;
        // The mark holds the size in bytes that was delivered. After 1200 bytes it says "1200"; a
        // further press of 300 makes the attempt 1500, the two differ, and it is pending again.
        // This works because attempts only grow. A missing or unreadable mark counts as not
        // delivered, which costs at most a repeated copy.
        const bool delivered = exists && sent == std::to_string(entry.content.size());
        if (!delivered)
            pending.push_back(std::move(entry));
        else if (done)
            done->push_back(std::move(entry));
    }
    return ok;
}

// Delivered attempts stay this long in the spool, for a teacher who lost
// the share's copy.
constexpr time_t kKeptDelivered = 14 * 24 * 3600;

// Clears old delivered attempts, then copies each pending one to the journal. Trouble with a
// single attempt is noted and the rest still go, while trouble with the journal folder itself ends
// the pass. The caller holds the delivery lock.
bool DeliverPass(const Place &place, int spool, std::string *why)
{
    std::vector<SpoolEntry> pending;
    std::vector<SpoolEntry> done;
    bool ok = Pending(spool, pending, &done, why);
    const time_t now = ::time(nullptr);
    // The age runs from the last change of the spooled file, so a new press starts the 14 days
    // afresh. The attempt goes before its mark: stopped between the two, the spool holds a stray
    // mark and not an attempt that looks undelivered.
    for (const SpoolEntry &entry : done)
        if (now - entry.changed > kKeptDelivered) {
            ::unlinkat(spool, entry.name.c_str(), 0);
            ::unlinkat(spool, (entry.name.substr(0, entry.name.size() - 6) + ".sent").c_str(), 0);
        }
    // With nothing waiting the journal is not touched, so a share that is out of reach is no error
    // then.
    if (pending.empty())
        return ok;
    if (place.journal.empty() || place.journal.front() != '/')
        return Fail(why, "no journal folder");
    Fd journal = OpenFolder(AT_FDCWD, place.journal, why);
    if (!journal)
        return false;
    struct stat status {};
    if (::fstat(journal.get(), &status) != 0)
        return Fail(why, place.journal + ": " + ErrorText(errno));
    if (!FolderClosed(status, place.mode))
        return Fail(why, place.journal + ": not closed to pupils (owner, group or mode); nothing delivered");
    Step("journal opened");
    const mode_t folderMode = place.mode == Mode::Privileged ? 02770 : 0700;
    for (const SpoolEntry &entry : pending) {
        const std::optional<std::string> day = AttemptDay(entry.content);
        if (!day) {
            ok = Fail(why, entry.name + ": no date of its first press; kept in the spool");
            continue;
        }
        // The folder may exist already. What stands there, new or old, is opened without following
        // a link and checked below before anything is written into it.
        if (::mkdirat(journal.get(), day->c_str(), folderMode) != 0 && errno != EEXIST) {
            ok = Fail(why, place.journal + "/" + *day + ": " + ErrorText(errno));
            continue;
        }
        Fd dayFolder = OpenFolder(journal.get(), *day, why);
        if (!dayFolder) {
            ok = false;
            continue;
        }
        // Made by the helper of whichever account delivered first that day:
        // any owner, but the group's and closed to everyone else.
        if (::fstat(dayFolder.get(), &status) != 0 ||
            (place.mode == Mode::Privileged &&
             (status.st_gid != ::getegid() || (status.st_mode & S_IRWXO) != 0))) {
            ok = Fail(why, place.journal + "/" + *day + ": not closed to pupils");
            continue;
        }
        if (!WriteWhole(dayFolder.get(), entry.name, entry.content, FileMode(place.mode), why)) {
            ok = false;
            continue;
        }
        // The mark is written only after the copy has succeeded. A stop in between means that the
        // same file is delivered again under the same name; the other order could mark an attempt
        // that never arrived.
        if (!WriteWhole(spool, entry.name.substr(0, entry.name.size() - 6) + ".sent",
                        std::to_string(entry.content.size()), FileMode(place.mode), why))
            ok = false;
    }
    return ok;
}

} // namespace

// A null hook turns the announcements off. The pointer is shared by the whole process and is not
// guarded by a lock.
void SetStepHook(StepHook hook)
{
    stepHook = hook;
}

// Makes a host name fit for a file name: "lab 3/pc.1" becomes "lab_3_pc.1". A dot in first place
// becomes '_', as Pending would pass over a name that begins with one. Each byte outside the plain
// set gives one '_', so a letter of two bytes gives two. Different names can come out alike.
std::string SafeName(std::string_view name)
{
    std::string safe;
    for (const char c : name) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           c == '-' || c == '_';
        safe += plain || (c == '.' && !safe.empty()) ? c : '_';
    }
    if (safe.size() > 64)
        safe.resize(64);
    return safe.empty() ? std::string("unknown") : safe;
}

// Local time with its offset, or an empty string if it cannot be formatted. The form is 19
// characters and a five-character offset, 24 in all; the colon goes in at 22, after "+03".
std::string IsoTime(std::time_t when)
{
    struct tm local {};
    ::localtime_r(&when, &local);
    char text[40];
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local) == 0)
        return {};
    std::string iso = text;
    // "+0300" as ISO 8601 extended form wants it, "+03:00".
    if (iso.size() == 24)
        iso.insert(22, ":");
    return iso;
}

// Gathers what the helper can find out for itself, without the handed record. The start time stays
// unset unless the program's process belongs to the same account, runs an expected executable and
// can be read; Restamp then falls back on the time it was handed.
Stamps CurrentStamps(pid_t program)
{
    Stamps stamps;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        stamps.seat = SafeName(host);
    else
        stamps.seat = "unknown";
    stamps.uid = ::getuid();
    if (const passwd *entry = ::getpwuid(stamps.uid)) {
        stamps.account = entry->pw_name;
        // The comment field of the account may hold several parts divided by commas; the full name
        // is the first.
        if (entry->pw_gecos)
            stamps.fullName =
                Trim(std::string_view(entry->pw_gecos).substr(0, std::strcspn(entry->pw_gecos, ",")));
    } else {
        stamps.account = std::to_string(stamps.uid);
    }
    stamps.pressed = IsoTime(::time(nullptr));
    if (program <= 1)
        return stamps;

    // The program's own process, seen as its account sees it: with the
    // group of the helper, the kernel would not show its executable.
    const gid_t privileged = ::getegid();
    // dropped is true only when the group really changed, so the end of the function restores it
    // just then.
    const bool dropped = privileged != ::getgid() && ::setegid(::getgid()) == 0;
    const std::string proc = "/proc/" + std::to_string(program);
    std::string status;
    bool exists = false;
    // The files of the process are all read through this one descriptor, which stays bound to the
    // process. If it ends and its number is used again, the reads fail instead of describing a
    // stranger.
    Fd procFolder(::open(proc.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    bool sameAccount = false;
    bool knownProgram = false;
    std::string stat;
    if (procFolder && ReadRegular(procFolder.get(), "status", 64 * 1024, status, &exists, nullptr) &&
        exists) {
        // The offset of 6 passes over the newline, "Uid:" and the tab. The first number after them
        // is the real user ID, which is compared with the caller's own.
        const auto at = status.find("\nUid:\t");
        sameAccount =
            at != std::string::npos && std::strtoul(status.c_str() + at + 6, nullptr, 10) == stamps.uid;
    }
    if (sameAccount) {
        char target[4096] = {};
        const ssize_t length = ::readlinkat(procFolder.get(), "exe", target, sizeof target - 1);
        if (length > 0) {
            std::string exe(target, static_cast<std::size_t>(length));
            // Linux adds these ten characters when the running executable was removed or replaced,
            // as an upgrade does; without the cut such a program would not be recognised.
            if (EndsWith(exe, " (deleted)"))
                exe.resize(exe.size() - 10);
            const std::string base = exe.substr(exe.rfind('/') + 1);
            knownProgram = base == "algotest" || base == "logictest";
        }
    }
    if (knownProgram && ReadRegular(procFolder.get(), "stat", 64 * 1024, stat, &exists, nullptr) && exists) {
        // Fields after the command name; the start time is the 22nd of all,
        // in clock ticks after boot.
        const auto close = stat.rfind(')');
        std::vector<std::string> fields;
        for (std::size_t at = close == std::string::npos ? stat.size() : close + 2; at < stat.size();) {
            const auto end = std::min(stat.find(' ', at), stat.size());
            fields.push_back(stat.substr(at, end - at));
            at = end + 1;
        }
        std::string machine;
        Fd procRoot(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fields.size() > 19 && procRoot &&
            ReadRegular(procRoot.get(), "stat", 1024 * 1024, machine, &exists, nullptr)) {
            const auto boot = machine.find("\nbtime ");
            const long ticks = ::sysconf(_SC_CLK_TCK);
            if (boot != std::string::npos && ticks > 0) {
                // btime is the boot time in seconds since the epoch, and the ticks are divided
                // down to whole seconds: 123456 ticks at 100 a second are 1234 seconds after boot.
                const time_t booted =
                    static_cast<time_t>(std::strtoll(machine.c_str() + boot + 7, nullptr, 10));
                const auto since = static_cast<time_t>(std::strtoull(fields[19].c_str(), nullptr, 10) /
                                                       static_cast<unsigned long long>(ticks));
                stamps.started = IsoTime(booted + since);
            }
        }
    }
    // The group is needed again for the spool and the journal. If it cannot be taken back, the
    // process ends at once, so the caller does not go on with the wrong rights.
    if (dropped && ::setegid(privileged) != 0)
        ::_exit(1);
    return stamps;
}

// Builds a new record out of the checked fields, so a field not named here is dropped. The time of
// the press, seat, account and uid come from the stamps whatever the handed record says. Any fault
// gives nullopt, with the reason in why.
std::optional<Kept> Restamp(std::string_view handed, const Stamps &stamps, Mode mode, std::string *why)
{
    if (handed.size() > kLargestRecord) {
        Fail(why, "the record is larger than 256 KiB");
        return std::nullopt;
    }
    // Line ends are taken off here and exactly one is put back at the end, so the result is a
    // single line of the journal.
    while (!handed.empty() && (handed.back() == '\n' || handed.back() == '\r'))
        handed.remove_suffix(1);
    std::string parseError;
    const std::optional<Value> record = json::Parse(handed, &parseError);
    if (!record || record->kind != Value::Kind::Object) {
        Fail(why, "not a JSON object: " + parseError);
        return std::nullopt;
    }
    Checker check(*record, why);
    using K = Value::Kind;
    const Value *program = check.Field("program", K::String, true);
    const Value *version = check.Field("version", K::String, true);
    const Value *attempt = check.Field("attempt", K::String, true);
    const Value *press = check.Field("press", K::Number, true);
    const Value *started = check.Field("started", K::String, true);
    const Value *right = check.Field("right", K::Number, true);
    const Value *total = check.Field("total", K::Number, true);
    const Value *wrong = check.Field("wrong", K::Array, true);
    const Value *answers = check.Field("answers", K::Array, true);
    const Value *pupil = check.Field("pupil", K::String, false);
    const Value *pupilClass = check.Field("class", K::String, false);
    // Must come before the fields are used: past this point the needed pointers are not null,
    // while pupil and pupilClass still may be.
    if (!check.Ok())
        return std::nullopt;
    if (program->text != "algotest" && program->text != "logictest") {
        check.Refuse("not a record of algotest or logictest");
        return std::nullopt;
    }
    if (version->text.size() > 64 || !IsAttemptName(attempt->text) || !IsIsoTime(started->text)) {
        check.Refuse("a malformed version, attempt or start time");
        return std::nullopt;
    }
    check.Number(press, "press", 1, 1000000);
    check.Number(right, "right", 0, 10000);
    check.Number(total, "total", 0, 10000);
    if (wrong->items.size() > 10000 || answers->items.size() > 10000)
        check.Refuse("more questions than a test has");
    if (!check.Ok())
        return std::nullopt;

    Value kept;
    kept.kind = K::Object;
    auto put = [&kept](const char *key, Value value) { kept.members.emplace_back(key, std::move(value)); };
    put("program", Text(program->text));
    put("version", Text(version->text));
    put("attempt", Text(attempt->text));
    put("press", Whole(press->number));
    // The start read from the process wins over the handed one. When there is none, the handed
    // time is kept and "started_checked": false is added at the end to say so.
    put("started", Text(stamps.started.value_or(started->text)));
    put("pressed", Text(stamps.pressed));
    put("seat", Text(stamps.seat));
    put("account", Text(stamps.account));
    put("uid", Whole(stamps.uid));
    if (!stamps.fullName.empty())
        put("full_name", Text(stamps.fullName));
    if (pupil)
        put("pupil", Text(Cut(pupil->text)));
    if (pupilClass)
        put("class", Text(Cut(pupilClass->text)));
    put("right", Whole(right->number));
    put("total", Whole(total->number));
    Value wrongList;
    wrongList.kind = K::Array;
    for (const Value &item : wrong->items) {
        if (item.kind != K::String) {
            check.Refuse("field \"wrong\" holds something other than text");
            return std::nullopt;
        }
        wrongList.items.push_back(Text(Cut(item.text)));
    }
    put("wrong", std::move(wrongList));
    Value answerList;
    answerList.kind = K::Array;
    for (const Value &item : answers->items) {
        if (item.kind != K::Object) {
            check.Refuse("an answer is not an object");
            return std::nullopt;
        }
        // Each answer has its own Checker over the same why. The outer one has refused nothing so
        // far, so the first fault found in an answer is the reason reported.
        Checker answerCheck(item, why);
        const Value *number = answerCheck.Field("number", K::Number, true);
        const Value *name = answerCheck.Field("name", K::String, true);
        const Value *text = answerCheck.Field("answer", K::String, false);
        const Value *verdict = answerCheck.Field("right", K::Bool, false);
        answerCheck.Number(number, "number", 0, 10000);
        if (!answerCheck.Ok())
            return std::nullopt;
        Value entry;
        entry.kind = K::Object;
        entry.members.emplace_back("number", Whole(number->number));
        entry.members.emplace_back("name", Text(Cut(name->text)));
        if (text) {
            entry.members.emplace_back("answer", Text(Cut(text->text)));
            // Measured on the uncut text, so the mark tells a shortened answer from one that just
            // fills the limit.
            if (json::Characters(text->text) > kLongestAnswer)
                entry.members.emplace_back("cut", Flag(true));
        }
        if (verdict)
            entry.members.emplace_back("right", Flag(verdict->boolean));
        answerList.items.push_back(std::move(entry));
    }
    put("answers", std::move(answerList));
    put("writer", Text(mode == Mode::Privileged ? "helper" : "user"));
    if (!stamps.started)
        put("started_checked", Flag(false));

    Kept result;
    json::Write(kept, result.line);
    result.line += '\n';
    result.attempt = attempt->text;
    return result;
}

// Adds one press to its attempt in the spool. Reading the count, reading the attempt and replacing
// both happen under one lock; without it, two helpers could each append to the same old content
// and the later rename would drop the other's press.
bool Spool(const Place &place, const Stamps &stamps, const Kept &kept, std::string *why)
{
    Fd spool = OpenSpool(place, why);
    if (!spool)
        return false;
    bool busy = false;
    // Helpers of the same seat take turns at the spool; it is the seat's own
    // disk, so a turn is short.
    const Fd lock = Lock(spool.get(), ".spool-lock", place.mode, true, &busy, why);
    if (!lock)
        return false;

    // The presses this account kept in the current hour.
    const std::string rateName = ".rate-" + std::to_string(stamps.uid);
    // Hours are counted from the epoch, so the limit applies to a clock hour and not to the last
    // sixty minutes. The file holds the hour and the count, such as "2000 3"; in hour 2001 the
    // count starts again from 0, as it does when the file is missing or cannot be parsed.
    const long hour = static_cast<long>(::time(nullptr) / 3600);
    std::string rate;
    bool exists = false;
    if (!ReadRegular(spool.get(), rateName, 64, rate, &exists, why))
        return false;
    long rateHour = 0;
    int count = 0;
    if (exists && std::sscanf(rate.c_str(), "%ld %d", &rateHour, &count) == 2 && rateHour == hour &&
        count >= kPressesPerHour)
        return Fail(why, "more than " + std::to_string(kPressesPerHour) + " presses in an hour; refused");
    if (rateHour != hour)
        count = 0;

    // The seat keeps attempts of different computers apart once they lie in the same day folder.
    const std::string name = stamps.seat + "_" + kept.attempt + ".jsonl";
    std::string content;
    struct stat status {};
    if (!ReadRegular(spool.get(), name, kLargestAttempt, content, &exists, why, &status))
        return false;
    // WriteWhole makes a new file each time, so its owner is the account that wrote it last. The
    // test keeps one account from adding to another's attempt by handing in its name.
    if (exists && status.st_uid != stamps.uid)
        return Fail(why, name + ": the attempt belongs to another account");
    // Without this, a last line that lacks its newline would run together with the new record and
    // spoil both.
    if (!content.empty() && content.back() != '\n')
        content += '\n';
    content += kept.line;
    if (content.size() > kLargestAttempt)
        return Fail(why, name + ": the attempt has more presses than it can keep");
    if (!WriteWhole(spool.get(), name, content, FileMode(place.mode), why))
        return false;
    std::string counted = std::to_string(hour) + " " + std::to_string(count + 1);
    // The count is only a bound; a press is kept even when it fails.
    WriteWhole(spool.get(), rateName, counted, FileMode(place.mode), nullptr);
    return true;
}

// Delivers until nothing waits. A false result leaves the undelivered attempts in the spool for a
// later run.
bool Deliver(const Place &place, std::string *why)
{
    Fd spool = OpenSpool(place, why);
    if (!spool)
        return false;
    for (;;) {
        bool busy = false;
        Fd lock = Lock(spool.get(), ".deliver-lock", place.mode, false, &busy, why);
        if (busy)
            // The helper that holds it looks again once it lets go.
            return true;
        if (!lock)
            return false;
        // Leaving on failure matters: what could not be delivered is still pending, and the loop
        // would otherwise try it again without end.
        if (!DeliverPass(place, spool.get(), why))
            return false;
        // The lock has to go before the spool is looked at again. A press spooled earlier is then
        // seen below, and a helper that comes later finds the lock free and delivers for itself;
        // checking first would leave a gap between the two.
        lock.Close();
        // A press spooled while this helper held the lock found it busy and
        // left its delivery to this one.
        std::vector<SpoolEntry> pending;
        if (!Pending(spool.get(), pending, nullptr, why))
            return false;
        if (pending.empty())
            return true;
    }
}

// Gives the journal folder, an empty string when it is "off" or not set, and nullopt for a
// malformed line. Other keys are ignored, headings in brackets have no effect, and of several
// journal lines the last one counts.
std::optional<std::string> JournalOfSettings(std::string_view text, std::string *why)
{
    std::string journal;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '[')
            continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos || equals == 0) {
            Fail(why, "line " + std::to_string(number) + ": expected key = value");
            return std::nullopt;
        }
        std::string key = Trim(std::string_view(line).substr(0, equals));
        // Keys may be written in any case; values keep theirs, so "off" has to be in small
        // letters.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
        // The raw text after '=' is kept until the comment is cut, because the blank before '#'
        // decides: "/srv/a#b" stays whole, "off # later" becomes "off", and " # none" becomes
        // empty and is refused.
        std::string value = line.substr(equals + 1);
        // A comment after a value begins with '#' after a blank.
        for (std::size_t at = 1; at < value.size(); ++at)
            if (value[at] == '#' && (value[at - 1] == ' ' || value[at - 1] == '\t')) {
                value.resize(at);
                break;
            }
        value = Trim(value);
        if (key == "journal") {
            if (value.empty()) {
                Fail(why, "line " + std::to_string(number) + ": journal needs a folder or off");
                return std::nullopt;
            }
            journal = value == "off" ? std::string() : value;
        }
    }
    return journal;
}

// Writes one line for each finding and goes on after most problems, so a single run shows as much
// as it can. It delivers nothing, but opening the spool makes the folder in user mode.
bool Check(const Place &place, const std::string &settingsPath, const std::string &helperPath,
           std::string *report)
{
    bool ok = true;
    const auto say = [report](bool good, const std::string &line) {
        *report += (good ? "ok:      " : "PROBLEM: ") + line + "\n";
    };
    const auto groupName = [](gid_t gid) {
        const group *entry = ::getgrgid(gid);
        return entry ? std::string(entry->gr_name) : std::to_string(gid);
    };
    struct stat status {};
    if (::stat(helperPath.c_str(), &status) == 0) {
        const bool setgid = (status.st_mode & S_ISGID) != 0 && status.st_uid == 0;
        say(setgid, helperPath + ": owner " + std::to_string(status.st_uid) + ", group " +
                        groupName(status.st_gid) + (setgid ? ", set-group-ID" : ", NOT set-group-ID") +
                        (setgid ? "" : " (the journal is written with each account's own rights)"));
        ok = ok && setgid;
    }
    say(place.mode == Mode::Privileged,
        std::string("this run is ") + (place.mode == Mode::Privileged
                                           ? "privileged, group " + groupName(::getegid())
                                           : "without the helper's group"));
    ok = ok && place.mode == Mode::Privileged;
    say(!settingsPath.empty(), "settings: " + (settingsPath.empty() ? std::string("none") : settingsPath));
    say(!place.journal.empty(),
        "journal folder: " + (place.journal.empty() ? std::string("off") : place.journal));
    // Without a journal folder there is nothing further to examine, and the result is false even
    // if all was well so far.
    if (place.journal.empty())
        return false;
    std::string why;
    Fd journal = OpenFolder(AT_FDCWD, place.journal, &why);
    if (!journal || ::fstat(journal.get(), &status) != 0) {
        say(false, "journal folder not reachable: " + why);
        ok = false;
    } else {
        const bool closed = FolderClosed(status, place.mode);
        // The mask leaves at most four octal digits, so "2770" and its terminator fit with room to
        // spare.
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        say(closed,
            "journal folder: owner " + std::to_string(status.st_uid) + ", group " + groupName(status.st_gid) +
                ", mode " + mode +
                (closed ? ", closed to pupils" : ", NOT closed to pupils (want root:<helper's group> 2770)"));
        ok = ok && closed;
    }
    Fd spool = OpenSpool(place, &why);
    say(bool(spool), spool ? "spool " + place.spool + " present and private" : "spool: " + why);
    ok = ok && spool;
    if (spool) {
        std::vector<SpoolEntry> pending;
        Pending(spool.get(), pending, nullptr, &why);
        // Waiting attempts are reported for information and do not change the result.
        say(true, std::to_string(pending.size()) + " attempt(s) waiting for delivery");
    }
    return ok;
}

} // namespace journal
