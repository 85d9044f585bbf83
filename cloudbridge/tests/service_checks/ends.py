"""What the checks start ends with what started it, however that ends (killed too): a
PostgreSQL of the fixture started for an owner process is stopped and its folder removed once
the owner has ended, and a service started by a check is ended once the process that started
it is killed."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from harness import run_parts

FIXTURE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "postgres-fixture")


def wait_for(condition, seconds=60):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def ended(pid):
    """Whether the process is gone (or only its exit status is left)."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except FileNotFoundError:
        return True


def answers(conninfo):
    return subprocess.run(["psql", conninfo + " dbname=postgres", "-tAc", "SELECT 1"], capture_output=True,
                          text=True).stdout.strip() == "1"


def owned_fixture(program, pg_dir, failures):
    """The fixture started for an owner that is then killed: its server stops and its folder goes."""
    check = failures.check
    owner = subprocess.Popen(["sleep", "600"])
    folder = os.path.join(tempfile.mkdtemp(prefix="cloudbridge-ends-"), "pg")
    try:
        subprocess.run([FIXTURE, "start", folder, str(owner.pid)], check=True, capture_output=True)
        conninfo = open(os.path.join(folder, "conninfo")).read().strip()
        server = open(os.path.join(folder, "server")).read().strip()
        check(answers(conninfo), "the owned fixture's server answers while its owner lives")
        owner.kill()
        owner.wait()
        check(wait_for(lambda: not answers(conninfo) and not os.path.exists(folder) and not os.path.exists(server)),
              "the server is stopped and its folders removed once its owner has ended")
    finally:
        if owner.poll() is None:
            owner.kill()
            owner.wait()
        if os.path.exists(folder):
            subprocess.run([FIXTURE, "stop", folder], capture_output=True)
        shutil.rmtree(os.path.dirname(folder), ignore_errors=True)


# A starter of a service as a check starts one: it says the service's process and waits.
STARTER = """
import sys, time
sys.path.insert(0, %r)
from harness import Service
service = Service(sys.argv[1], sys.argv[2], "ends_tests")
print(service.process.pid, service.work, flush=True)
time.sleep(600)
"""


def killed_starter(program, pg_dir, failures):
    """A service started by a check whose process is then killed (SIGKILL): the service ends."""
    check = failures.check
    starter = subprocess.Popen([sys.executable, "-c", STARTER % os.path.dirname(os.path.abspath(__file__)), program,
                                pg_dir], stdout=subprocess.PIPE, text=True)
    line = starter.stdout.readline().split()
    service = int(line[0]) if line and line[0].isdigit() else 0
    try:
        check(service and not ended(service), "the starter says its service: %r" % line)
        starter.kill()
        starter.wait()
        check(service and wait_for(lambda: ended(service)), "the service ends once its starter is killed")
    finally:
        if starter.poll() is None:
            starter.kill()
            starter.wait()
        if service and not ended(service):  # one that outlived its starter, ended here
            os.kill(service, signal.SIGKILL)
        if len(line) == 2:
            shutil.rmtree(line[1], ignore_errors=True)


def run_apart(program, pg_dir, failures):
    run_parts((owned_fixture, killed_starter), failures, program, pg_dir)
