"""selvanto-atlas on a real Slurm: a single-node cluster of the test's own
(munge and Slurm's daemons on loopback ports, configured in a temporary
folder, stopped afterwards) builds an atlas of 4 shards x 250 seeds x the
four option sets as one job array (250 rather than 500 seeds a shard, so
that the sanitizers' build on a loaded 2-core machine stays within its
time); one shard is cancelled midway, the build
run again completes it, and the merged database equals the one built on
this machine row for row, each row the renderer's --params.

    slurm_test.py ATLAS RENDERER

Exits 77 (skipped) with one line saying why where Slurm's daemons cannot be
started: they must run as root."""

import os
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from atlas_program_test import rendered_rows, rows, wait_for  # noqa: E402

ATLAS, RENDERER = sys.argv[1:3]
SEEDS, SHARD_SIZE = "0-999", "250"
OPTION_SETS = ["-", "x", "i", "xi"]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class SingleNodeSlurm:
    def __init__(self, folder):
        self.folder = folder
        self.host = socket.gethostname().split(".")[0]
        self.daemons = []
        self.environment = dict(os.environ, SLURM_CONF=str(folder / "slurm.conf"))

    def start(self):
        folder = self.folder
        for sub in ("state", "spool"):
            (folder / sub).mkdir()
        subprocess.run(["mungekey", "--create", "--keyfile", folder / "munge.key"], check=True)
        socket_path = folder / "munge.socket"
        self.daemons.append(subprocess.Popen(
            ["munged", "--foreground", "--force", "--key-file", folder / "munge.key", "--socket", socket_path,
             "--pid-file", folder / "munged.pid", "--log-file", folder / "munged.log", "--seed-file",
             folder / "munge.seed"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(socket_path.exists, "munged's socket", 30)
        (folder / "slurm.conf").write_text(f"""\
ClusterName=selvanto-test
SlurmctldHost={self.host}(127.0.0.1)
SlurmctldPort={free_port()}
SlurmdPort={free_port()}
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket={socket_path}
CredType=cred/munge
StateSaveLocation={folder / "state"}
SlurmdSpoolDir={folder / "spool"}
SlurmctldPidFile={folder / "slurmctld.pid"}
SlurmdPidFile={folder / "slurmd.pid"}
SlurmctldLogFile={folder / "slurmctld.log"}
SlurmdLogFile={folder / "slurmd.log"}
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/backfill
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
KillWait=5
NodeName={self.host} NodeAddr=127.0.0.1 CPUs={os.cpu_count()} State=UNKNOWN
PartitionName=atlas Nodes={self.host} Default=YES MaxTime=INFINITE State=UP
""")
        conf = str(folder / "slurm.conf")
        self.daemons.append(subprocess.Popen(["slurmctld", "-D", "-i", "-f", conf], env=self.environment,
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: "UP" in self.run("scontrol", "ping").stdout, "slurmctld to answer", 60)
        self.daemons.append(subprocess.Popen(["slurmd", "-D", "-N", self.host, "-f", conf], env=self.environment,
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: self.run("sinfo", "-h", "-N", "-o", "%t").stdout.strip() == "idle", "the node to be idle", 60)

    def run(self, *command):
        return subprocess.run(command, capture_output=True, text=True, env=self.environment, timeout=60)

    def stop(self):
        if len(self.daemons) > 1:
            self.run("scancel", "--full", "--user=root")
        for daemon in reversed(self.daemons):
            daemon.terminate()
            try:
                daemon.wait(timeout=30)
            except subprocess.TimeoutExpired:
                daemon.kill()
                daemon.wait()

    def logs(self):
        return "".join(f"--- {log.name}\n{log.read_text()[-3000:]}" for log in sorted(self.folder.glob("*.log")))


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main():
    if os.geteuid() != 0:
        print("atlas.BuildsOnSlurm skipped: Slurm's daemons need root, and this test does not run as root")
        return 77
    missing = [program for program in ("munged", "mungekey", "slurmctld", "slurmd", "sbatch")
               if shutil.which(program) is None]
    check(not missing, f"{', '.join(missing)} missing (Debian packages slurm-wlm and munge)")
    with tempfile.TemporaryDirectory() as temporary:
        folder = Path(temporary)
        (folder / "slurm").mkdir()
        cluster = SingleNodeSlurm(folder / "slurm")
        try:
            cluster.start()
            build_on_slurm(cluster, folder)
        except BaseException:
            print(cluster.logs(), file=sys.stderr)
            raise
        finally:
            cluster.stop()
    print("atlas.BuildsOnSlurm: the atlas built through Slurm equals the local one and the renderer's --params")
    return 0


def build_on_slurm(cluster, folder):
    local, remote = folder / "local", folder / "remote"
    plan = ["--seeds", SEEDS, "--shard-size", SHARD_SIZE, "--renderer", RENDERER]
    here = subprocess.run([ATLAS, "build", local, *plan], capture_output=True, text=True)
    check(here.returncode == 0, f"the local build failed: {here.stderr}")

    # The renderer as the nodes run it, but holding one --extra --intensify
    # shard open once its lines are written, for as long as the stall file
    # is there: that shard is then cancelled midway, at a moment the test
    # chooses rather than one it races.
    stall = folder / "stall"
    stall.touch()
    held = folder / "held-renderer"
    held.write_text(f"""#!/bin/sh
"{RENDERER}" "$@"
status=$?
case " $* " in *" --seed 500 "*" --extra --intensify "*) while [ -e "{stall}" ]; do sleep 0.1; done ;; esac
exit $status
""")
    held.chmod(0o755)
    remote_plan = plan[:-1] + [str(held)]
    first = subprocess.Popen([ATLAS, "build", remote, *remote_plan, "--slurm"], env=cluster.environment,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    shard_name = "00000500-00000749.xi"
    def held_partial():
        for partial in (remote / "shards").glob(f"{shard_name}.jsonl.partial-slurm-*"):
            if partial.stat().st_size > 0:
                return partial
        return None
    try:
        wait_for(lambda: remote.joinpath("shards").is_dir() and held_partial(), "the held shard's lines", 300)
        # The array's first job and the shard's line in the plan name the
        # task; a task's own job id is not always known to scancel yet.
        array_job = (remote / "slurm" / "jobs").read_text().split()[0]
        task = next(index for index, line in enumerate((remote / "slurm" / "shards.tsv").read_text().splitlines())
                    if line.startswith(shard_name + " "))
        cancelled = cluster.run("scancel", f"{array_job}_{task}")
        check(cancelled.returncode == 0 and not cancelled.stderr, f"scancel refused: {cancelled.stderr}")
        _, errors = first.communicate(timeout=600)
    finally:
        if first.poll() is None:
            first.kill()
            first.wait()
    check(first.returncode == 1, f"the first build should fail for the cancelled shard: {first.returncode} {errors}")
    check(not (remote / "shards" / f"{shard_name}.jsonl").exists(), "the cancelled shard was kept")
    check(sum(1 for _ in (remote / "shards").glob("*.jsonl")) == 15, "the other shards are not all complete")
    stall.unlink()

    second = subprocess.run([ATLAS, "build", remote, *remote_plan, "--slurm"], env=cluster.environment,
                            capture_output=True, text=True, timeout=600)
    check(second.returncode == 0, f"the second build failed: {second.stderr}")
    check("1 of 16 shards submitted" in second.stderr, f"the second build ran more than the cancelled shard: {second.stderr}")

    for atlas_folder in (local, remote):
        merged = subprocess.run([ATLAS, "merge", atlas_folder], capture_output=True, text=True)
        check(merged.returncode == 0, merged.stderr)
    local_rows = rows(local / "atlas.sqlite")
    check(rows(remote / "atlas.sqlite") == local_rows, "the atlas built through Slurm differs from the local one")
    first_seed, last_seed = map(int, SEEDS.split("-"))
    check(local_rows == rendered_rows(first_seed, last_seed, OPTION_SETS), "the atlas differs from the renderer's --params")
    check(len(local_rows) == 4 * (last_seed - first_seed + 1), f"{len(local_rows)} rows")


if __name__ == "__main__":
    sys.exit(main())
