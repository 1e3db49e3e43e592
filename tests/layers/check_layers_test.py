#!/usr/bin/env python3
"""The folder rule's check (scripts/check-layers) on small trees of its own: every
include the rule allows passes, and one that crosses it is reported with its file
and line."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check-layers")

# (file, included header, reported?)
CASES = [
    ("engine/scene/Node.cpp", "engine/base/Ref.h", False),
    ("engine/scene/Node.cpp", "core/GameData.h", True),
    ("engine/scene/Node.cpp", "support/TestEnvironment.h", True),
    ("Classes/core/GameUtil.cpp", "core/GameData.h", False),
    ("Classes/core/GameUtil.cpp", "engine/base/Log.h", False),
    ("Classes/core/GameUtil.cpp", "framework/PopupManager.h", False),
    ("Classes/core/GameData.h", "network/VersionInfo.h", False),
    ("Classes/core/GameData.h", "network/RewardData.h", False),
    ("Classes/core/GameData.h", "network/capsuleReward.h", False),
    ("Classes/core/GameData.h", "network/ArenaResult.h", False),
    ("Classes/core/GameUtil.cpp", "basecamp/MonsterBook.h", True),
    ("Classes/core/GameUtilPlatform.cpp", "network/Scene_Title.h", True),
    ("Classes/core/GameUtil.cpp", "network/NetworkManager.h", True),
    ("Classes/core/GameUtil.cpp", "modes/ChatLayer.h", True),
    ("Classes/core/GameApplication.cpp", "network/Scene_Title.h", False),
    ("Classes/core/GameApplication.cpp", "host/HostOptions.h", True),
    ("Classes/battle/Scene_Game.cpp", "world/EventLayer.h", False),
    ("Classes/framework/CommonScene.cpp", "network/NetworkManager.h", False),
    ("Classes/network/Scene_Title.cpp", "tests/support/TestEnvironment.h", True),
    ("jni/main.cpp", "network/Scene_Title.h", False),
    ("host/main.cpp", "battle/HeadlessBattle.h", False),
    ("Classes/core/JsonParser.cpp", "json/reader.h", False),
]


def run(root):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True,
                          text=True)
    return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def test_each_include_alone(self):
        for path, header, reported in CASES:
            with self.subTest(path=path, header=header), tempfile.TemporaryDirectory() as root:
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full))
                with open(full, "w") as source:
                    source.write("// first\n#pragma once\n#include \"%s\"\n" % header)
                status, output = run(root)
                self.assertEqual(status, 1 if reported else 0, output)
                if reported:
                    self.assertIn("%s:3: " % path, output)
                    self.assertIn(header, output)

    def test_every_crossing_of_a_tree_is_listed_by_file_and_line(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "Classes", "core"))
            with open(os.path.join(root, "Classes", "core", "GameUtil.cpp"), "w") as source:
                source.write('#include "core/GameUtil.h"\n\n#include "basecamp/MonsterBook.h"\n'
                             '#include "core/DataSheet.h"\n#include "modes/ChatLayer.h"\n')
            status, output = run(root)
            self.assertEqual(status, 1)
            lines = [line for line in output.splitlines() if line.startswith("Classes/")]
            self.assertEqual([line.split(": ")[0] for line in lines],
                             ["Classes/core/GameUtil.cpp:3", "Classes/core/GameUtil.cpp:5"])

    def test_the_repository_keeps_the_rule(self):
        status, output = run(os.path.join(os.path.dirname(SCRIPT), ".."))
        self.assertEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main()
