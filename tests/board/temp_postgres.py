"""A throwaway PostgreSQL for a test: initdb and pg_ctl in a temporary folder, reached only
through a socket in that folder. Both refuse to run as root, so a root caller (CI) runs them
as an unprivileged system user made for it."""
import glob
import os
import pwd
import shutil
import socket
import subprocess
import tempfile

USER = "blockshot-pg"


def _tools():
    found = sorted(glob.glob("/usr/lib/postgresql/*/bin/initdb"))
    if not found:
        raise RuntimeError("no PostgreSQL server here (scripts/setup installs Debian's postgresql)")
    return os.path.dirname(found[-1])


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class TempPostgres:
    def __enter__(self):
        bin_dir = _tools()
        self.folder = tempfile.mkdtemp(prefix="blockshot-pg-")
        self.port = _free_port()
        self.as_user = []
        user = pwd.getpwuid(os.getuid()).pw_name
        if os.getuid() == 0:
            try:
                pwd.getpwnam(USER)
            except KeyError:
                subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", USER],
                               check=True)
            os.chown(self.folder, pwd.getpwnam(USER).pw_uid, pwd.getpwnam(USER).pw_gid)
            self.as_user = ["runuser", "-u", USER, "--"]
            user = USER
        self.data = os.path.join(self.folder, "data")
        self.pg_ctl = os.path.join(bin_dir, "pg_ctl")
        self._run([os.path.join(bin_dir, "initdb"), "-D", self.data, "--auth=trust", "-U", user, "-E", "UTF8"])
        options = f"-c listen_addresses='' -c unix_socket_directories='{self.folder}' -p {self.port} -c fsync=off"
        self._run([self.pg_ctl, "-D", self.data, "-o", options, "-l", os.path.join(self.folder, "log"), "-w", "start"])
        self.connection = f"host={self.folder} port={self.port} dbname=postgres user={user}"
        return self

    def _run(self, args):
        run = subprocess.run(self.as_user + args, capture_output=True, text=True)
        if run.returncode != 0:
            raise RuntimeError(f"{os.path.basename(args[0])} failed: {run.stdout}{run.stderr}")

    def __exit__(self, *exc):
        try:
            self._run([self.pg_ctl, "-D", self.data, "-m", "immediate", "-w", "stop"])
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)
