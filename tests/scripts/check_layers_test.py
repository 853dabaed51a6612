#!/usr/bin/env python3
"""scripts/check-layers.py over a copy of tests/scripts/layers_fixture: a
tree whose includes all point down, to which each case adds a line."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "scripts", "check-layers.py")
FIXTURE = os.path.join(HERE, "layers_fixture")


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = os.path.join(tempfile.mkdtemp(), "tree")
        shutil.copytree(FIXTURE, self.root)
        self.addCleanup(shutil.rmtree, os.path.dirname(self.root))

    def append(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "a", encoding="utf-8") as f:
            f.write(text)

    def check(self):
        run = subprocess.run([sys.executable, CHECKER, self.root], capture_output=True, text=True)
        return run.returncode, run.stdout.splitlines()

    def test_downward_includes_pass(self):
        self.assertEqual(self.check(), (0, []))

    def test_includes_that_stay_allowed(self):
        cases = [
            ("same layer", "runtime/ui/window.cpp", '#include "ui/window.h"\n'),
            ("a header beside the file", "runtime/core/string.h", '#include "string_table.inc"\n'),
            ("a system header", "runtime/platform/locks.h", "#include <windows.h>\n"),
            ("above the layers", "runtime/program/main_win32.cpp", '#include "menus/menu_bar.h"\n'),
            ("the umbrella", "runtime/entrypoint_tables.cpp", '#include "controls/control_layer.h"\n'),
            ("the application", "app/titrix.cpp", '#include "menus/menu_bar.h"\n'),
            ("tests", "tests/core/string_test.cpp", '#include "ui/window.h"\n'),
            ("a commented-out line", "runtime/core/string.h", '// #include "ui/window.h"\n'),
        ]
        for name, path, line in cases:
            with self.subTest(name):
                self.setUp()
                self.append(path, line)
                self.assertEqual(self.check(), (0, []))

    def test_upward_includes_fail_naming_file_line_and_layers(self):
        cases = [
            ("platform/posix/locks_posix.cpp", '#include "core/string.h"\n',
             'runtime/platform/posix/locks_posix.cpp:3: platform includes core ("core/string.h")'),
            ("core/string.h", '#  include "startup/image.h"\n',
             'runtime/core/string.h:7: core includes startup ("startup/image.h")'),
            ("ui/window.h", '#include "controls/push_button/push_button.h"\n',
             'runtime/ui/window.h:2: ui includes controls ("controls/push_button/push_button.h")'),
            ("controls/push_button/win32/push_button_win32.cpp", '#include "menus/menu_bar.h"\n',
             'runtime/controls/push_button/win32/push_button_win32.cpp:1: controls includes menus ("menus/menu_bar.h")'),
        ]
        for path, line, message in cases:
            with self.subTest(path):
                self.setUp()
                self.append("runtime/" + path, line)
                self.assertEqual(self.check(), (1, [message]))

    def test_the_sdk_is_below_every_layer(self):
        self.append("sdk/include/quillon/abi.h", '#include "platform/locks.h"\n')
        self.assertEqual(self.check(), (1, ['sdk/include/quillon/abi.h:2: sdk includes platform ("platform/locks.h")']))

    def test_listed_exceptions_pass_and_stale_ones_fail(self):
        self.append("runtime/platform/locks.h", '#include "core/string.h"\n')
        self.append("scripts/layer-exceptions.txt", "# being taken out\nruntime/platform/locks.h core\n")
        self.assertEqual(self.check(), (0, []))
        self.append("scripts/layer-exceptions.txt", "runtime/core/string.h ui\n")
        self.assertEqual(self.check(), (1, ["scripts/layer-exceptions.txt: runtime/core/string.h no longer includes ui: remove the line"]))


if __name__ == "__main__":
    unittest.main()
