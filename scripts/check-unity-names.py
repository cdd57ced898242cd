#!/usr/bin/env python3
"""Lists file-local names that two sources of one unity build both define.

Each library and test program compiles its sources in batches as one
translation unit, so a static function or an anonymous-namespace name defined
in two .cpp files of one folder breaks the build as soon as the two files land
in the same batch. This finds such pairs before they do; it exits 1 when there
are any. Needs universal-ctags.
"""
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The folders whose sources form one target (one library or one test program).
LIBRARY_FOLDERS = ['platform', 'geometry', 'model', 'tools', 'exchange', 'formula', 'output', 'settings',
                   'controls', 'grading', 'templates', 'database', 'input', 'dialogs', 'app']
IGNORED_KINDS = {'namespace', 'macro', 'local', 'parameter', 'member', 'label', 'header', 'prototype'}
# Same-type aliases may be declared again; test macros look like functions to ctags.
IGNORED_NAMES = {'TEST', 'TEST_F', 'TEST_P', 'TYPED_TEST', 'INSTANTIATE_TEST_SUITE_P'}


def sources(folder):
    out = []
    for base, _, files in os.walk(folder):
        out += [os.path.join(base, f) for f in files if f.endswith('.cpp')]
    return sorted(out)


def file_locals(files):
    tags = subprocess.run(['ctags', '-f', '-', '--language-force=C++', '--kinds-C++=+l-p',
                           '--fields=+KsZf', '--extras=+F'] + files,
                          capture_output=True, text=True, check=True).stdout
    names = collections.defaultdict(dict)
    for line in tags.splitlines():
        parts = line.split('\t')
        name, path, kind = parts[0], parts[1], parts[3] if len(parts) > 3 else ''
        fields = dict(p.split(':', 1) for p in parts[4:] if ':' in p)
        if kind in IGNORED_KINDS or name in IGNORED_NAMES:
            continue
        scope = fields.get('scope', '')
        anonymous = re.fullmatch(r'namespace:(\w+::)*__anon\w+', scope) or \
            re.fullmatch(r'enum:(\w+::)*__anon\w+::\w+', scope)
        static = 'file' in fields and (scope == '' or (scope.startswith('namespace:') and '__anon' not in scope))
        if anonymous or static:
            names[name].setdefault(os.path.relpath(path, ROOT), kind)
    return names


def main():
    clashes = 0
    for folder in LIBRARY_FOLDERS + ['tests/' + f for f in LIBRARY_FOLDERS]:
        files = sources(os.path.join(ROOT, folder))
        if len(files) < 2:
            continue
        for name, where in sorted(file_locals(files).items()):
            if len(where) < 2 or set(where.values()) == {'typedef'}:
                continue
            clashes += 1
            print(f'{folder}: {name} is defined file-locally in ' + ', '.join(sorted(where)))
    if clashes:
        print(f'{clashes} file-local names defined more than once in one folder: give each a distinctive '
              'name or one shared definition in a header (the unity build compiles them together)')
    return 1 if clashes else 0


if __name__ == '__main__':
    sys.exit(main())
