#!/usr/bin/env python3
"""Plays the runs of the replay corpus (tests/replays) with the native game and records them.

Each run answers the prompts as they come, drawn from its own random walk: new heroes named in
ASCII, in GBK and with four-byte GB18030 characters, fights to defeats and level-ups, the shop
until the bag is full, saves and loads, some from a save the run starts with, and answers that
are no choice. It writes NNN.txt, each run's record, and transcripts.sha256, the digest of the
transcript it played; the replay test plays every record again in each build and compares.

Usage: make_replay_corpus.py path/to/talven tests/replays [count]
"""
import hashlib
import os
import random
import subprocess
import sys
import tempfile

PROMPTS = {
    "请选择：": "title",
    "请输入你的角色名：": "name",
    "请输入功能编号：": "menu",
    "请选择前往的区域：": "map",
    "请选择购买：": "shop",
}
NAMES = ["Knight", "Aric", "Lyra_9", "小华", "李逍遥", "青岚", "\U00020000侠", "剑\U0002A6A5客", "A大侠", "Ω"]
ODD = ["x", "12abc", "９", "-1", "99999999999", "+", "０", "7"]
# Heroes a run may start from: a strong one that beats the dragon and rises, a weak one, and one
# whose name needs four bytes in GB18030.
STARTING_SAVES = [
    "Strong\r\n400 400 60 30\r\n70 1 900 0\r\n".encode("ascii"),
    "Weak\r\n5 80 12 6\r\n0 1 50 2\r\n".encode("ascii"),
    "\U00020000王\r\n200 200 40 20\r\n10 3 5000 1\r\n".encode("gb18030"),
]


def answer(kind, walk, state):
    """The next answer for a prompt of this kind."""
    if walk.random() < 0.04:
        return walk.choice(ODD)
    if kind == "title":
        if state["menus"] > state["length"]:
            return "3"
        return walk.choice(["1", "1", "2"] if state["saved"] or state["start"] else ["1", "1", "1", "2"])
    if kind == "name":
        return walk.choice(NAMES)
    if kind == "menu":
        state["menus"] += 1
        if state["menus"] > state["length"]:
            return "0"
        if state["shopper"] and state["menus"] < 4:
            return "4"
        return walk.choice(["1", "2", "3", "3", "3", "4", "5", "5", "0"])
    if kind == "map":
        state["maps"] += 1
        return "0" if state["maps"] % 3 == 0 else walk.choice(["1", "2", "3"])
    if kind == "shop":
        state["buys"] += 1
        limit = 24 if state["shopper"] else 3
        return "0" if state["buys"] % limit == 0 else walk.choice(["1", "2", "3"])
    raise ValueError(kind)


def play(game, folder, index, walk):
    start = STARTING_SAVES[index % 3] if index % 4 == 1 else None
    save = os.path.join(folder, "save.txt")
    if os.path.exists(save):
        os.remove(save)
    if start is not None:
        with open(save, "wb") as file:
            file.write(start)
    state = {"menus": 0, "maps": 0, "buys": 0, "saved": False, "start": start is not None,
             "length": walk.randint(3, 25), "shopper": index % 10 == 3}
    env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "TALVEN_PAUSES": "record"}
    game_process = subprocess.Popen(
        [game, "--seed", str(7000 + index), "--record", "run.txt", "--transcript", "transcript.txt"],
        cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    shown = b""
    stop_at = walk.randint(3, 15) if index % 7 == 5 else None  # some runs end with the input
    answers = 0
    while True:
        chunk = os.read(game_process.stdout.fileno(), 65536)
        if not chunk:
            break
        shown += chunk
        text = shown[-200:].decode("utf-8", "replace")
        kind = next((kind for prompt, kind in PROMPTS.items() if text.endswith(prompt)), None)
        if kind is None:
            continue
        shown = b""
        answers += 1
        if stop_at is not None and answers > stop_at:
            game_process.stdin.close()
            continue
        reply = answer(kind, walk, state)
        state["saved"] = state["saved"] or (kind == "menu" and reply == "5")
        game_process.stdin.write((reply + "\n").encode("utf-8"))
        game_process.stdin.flush()
    game_process.wait()
    with open(os.path.join(folder, "run.txt"), "rb") as file:
        record = file.read()
    with open(os.path.join(folder, "transcript.txt"), "rb") as file:
        digest = hashlib.sha256(file.read()).hexdigest()
    return record, digest


def main():
    game, corpus = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 120
    digests = []
    with tempfile.TemporaryDirectory() as folder:
        for index in range(count):
            record, digest = play(os.path.realpath(game), folder, index, random.Random(index))
            name = f"{index:03}.txt"
            with open(os.path.join(corpus, name), "wb") as file:
                file.write(record)
            digests.append(f"{digest}  {name}\n")
    with open(os.path.join(corpus, "transcripts.sha256"), "w", encoding="ascii") as file:
        file.writelines(digests)


if __name__ == "__main__":
    main()
