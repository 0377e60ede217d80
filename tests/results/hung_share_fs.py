#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
#
# A share that stops answering: a FUSE file system passing through to a
# folder, whose opening calls (open, create, opendir, mkdir) wait while it is
# told to hang, as a network share whose server went away does.
#
#   hung_share_fs.py MOUNTPOINT BACKING
#
# Reads "hang" and "free" lines on standard input and says each back once
# done ("hanging", "free"); says "ready" once mounted and "held OPERATION
# PATH" each time a call starts to wait.
import errno
import os
import sys
import threading

import fusepy

gate = threading.Event()
gate.set()
say_lock = threading.Lock()


def say(text):
    with say_lock:
        print(text, flush=True)


class HungShare(fusepy.Operations):
    def __init__(self, backing):
        self.backing = backing

    def _path(self, path):
        return os.path.join(self.backing, path.lstrip("/"))

    def _hold(self, operation, path):
        if not gate.is_set():
            say(f"held {operation} {path}")
            gate.wait()

    def init(self, path):
        say("ready")

    def getattr(self, path, fh=None):
        try:
            st = os.lstat(self._path(path))
        except OSError as error:
            raise fusepy.FuseOSError(error.errno)
        return {key: getattr(st, key) for key in (
            "st_mode", "st_nlink", "st_uid", "st_gid", "st_size", "st_atime", "st_mtime", "st_ctime")}

    def _call(self, function, *arguments):
        try:
            return function(*arguments)
        except OSError as error:
            raise fusepy.FuseOSError(error.errno or errno.EIO)

    def access(self, path, mode):
        self._call(os.access, self._path(path), mode) or None

    def opendir(self, path):
        self._hold("opendir", path)
        return 0

    def readdir(self, path, fh):
        return [".", ".."] + self._call(os.listdir, self._path(path))

    def mkdir(self, path, mode):
        self._hold("mkdir", path)
        return self._call(os.mkdir, self._path(path), mode)

    def rmdir(self, path):
        return self._call(os.rmdir, self._path(path))

    def open(self, path, flags):
        self._hold("open", path)
        return self._call(os.open, self._path(path), flags)

    def create(self, path, mode, fi=None):
        self._hold("create", path)
        return self._call(os.open, self._path(path), os.O_WRONLY | os.O_CREAT | os.O_EXCL, mode)

    def read(self, path, size, offset, fh):
        os.lseek(fh, offset, os.SEEK_SET)
        return self._call(os.read, fh, size)

    def write(self, path, data, offset, fh):
        os.lseek(fh, offset, os.SEEK_SET)
        return self._call(os.write, fh, data)

    def truncate(self, path, length, fh=None):
        return self._call(os.truncate, self._path(path), length)

    def flush(self, path, fh):
        return 0

    def fsync(self, path, datasync, fh):
        return self._call(os.fsync, fh)

    def fsyncdir(self, path, datasync, fh):
        return 0

    def release(self, path, fh):
        return self._call(os.close, fh)

    def rename(self, old, new):
        return self._call(os.rename, self._path(old), self._path(new))

    def unlink(self, path):
        return self._call(os.unlink, self._path(path))

    def chmod(self, path, mode):
        return self._call(os.chmod, self._path(path), mode)

    def chown(self, path, uid, gid):
        return self._call(os.chown, self._path(path), uid, gid)

    def utimens(self, path, times=None):
        return self._call(os.utime, self._path(path), times)

    def statfs(self, path):
        st = os.statvfs(self._path(path))
        return {key: getattr(st, key) for key in (
            "f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files", "f_flag",
            "f_frsize", "f_namemax")}


def control():
    for line in sys.stdin:
        if line.strip() == "hang":
            gate.clear()
            say("hanging")
        elif line.strip() == "free":
            gate.set()
            say("free")
    gate.set()


threading.Thread(target=control, daemon=True).start()
fusepy.FUSE(HungShare(sys.argv[2]), sys.argv[1], foreground=True, nothreads=False)
