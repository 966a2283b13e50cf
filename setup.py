"""Builds the zerone package's extension (_zerone) with the project's CMake,
for pip; the package's Python files come from python/zerone/."""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent
# What is built goes outside the checkout, which may be read-only: a folder
# of the system's temporary space, one a checkout, kept for the next build.
BUILD = Path(tempfile.gettempdir()) / f"zerone-pip-{hashlib.sha256(str(ROOT).encode()).hexdigest()[:12]}"


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = Path(self.build_temp).resolve() / "cmake"
        subprocess.check_call(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                               "-DBUILD_TESTING=OFF", f"-DPython_EXECUTABLE={sys.executable}"], stdout=subprocess.DEVNULL)
        subprocess.check_call(["cmake", "--build", str(build), "--target", "zerone_python", "-j", str(os.cpu_count() or 1)])
        built = next((build / "python" / "zerone").glob("_zerone*.so"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


BUILD.mkdir(parents=True, exist_ok=True)
setup(ext_modules=[Extension("zerone._zerone", sources=[])], cmdclass={"build_ext": CMakeBuild},
      options={"build": {"build_base": str(BUILD)}, "egg_info": {"egg_base": str(BUILD)}})
