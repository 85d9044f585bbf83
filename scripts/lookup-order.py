#!/usr/bin/env python3
"""The order in which the program names its shared libraries, from the dynamic loader's debug
output (LD_DEBUG=scopes,bindings) of one start; scripts/lookup-order runs it.

  lookup-order.py order PROGRAM FOLDER COUNT   prints the libraries to name first, one a line
  lookup-order.py check PROGRAM BEFORE AFTER   fails when a symbol binds elsewhere in AFTER
"""
import collections
import glob
import os
import re
import subprocess
import sys

BINDING = re.compile(r"binding file (\S+) \[0\] to (\S+) \[0\]: normal symbol `([^'\[]+)")


def own_output(program, folder):
    """The file of the folder that the program's own process wrote (each child writes one)."""
    for name in glob.glob(os.path.join(folder, 'ld.*')):
        with open(name, errors='replace') as text:
            for line in text:
                if ' scope 0: ' in line:
                    if line.split(' scope 0: ')[1].split()[0] == program:
                        return name
                    break
    sys.exit('lookup-order: no loader output of the program in ' + folder)


def read_output(program, folder):
    """The global scope in order, the lookups each library answered, and who answered each
    symbol (a set: versions may send one name to several) and each user's symbol."""
    scope, answers, answerers, bound = None, collections.Counter(), collections.defaultdict(set), {}
    with open(own_output(program, folder), errors='replace') as text:
        for line in text:
            if scope is None and ' scope 0: ' in line:
                scope = line.split(' scope 0: ')[1].split()
            match = BINDING.search(line)
            if match:
                user, answer, symbol = match.groups()
                answers[answer] += 1
                answerers[symbol].add(answer)
                bound[(user, symbol)] = answer
    return scope, answers, answerers, bound


def needed(path):
    out = subprocess.run(['readelf', '-d', path], capture_output=True, text=True).stdout
    return re.findall(r'\(NEEDED\)\s+Shared library: \[([^\]]+)\]', out)


def defined(path):
    out = subprocess.run(['nm', '-D', '--defined-only', '--format=posix', path],
                         capture_output=True, text=True).stdout
    return {line.split()[0].split('@')[0] for line in out.splitlines() if line.strip()}


def order(program, folder, count):
    scope, answers, answerers, _ = read_output(program, folder)
    paths = {os.path.basename(path): path for path in scope}
    children = {path: [paths[name] for name in needed(path) if name in paths] for path in scope}

    def scope_with(front):
        """The loader's breadth-first order when the program names the front libraries first."""
        first = front + [path for path in children[program] if path not in front]
        result, queue = [program], list(first)
        while queue:
            path = queue.pop(0)
            if path not in result:
                result.append(path)
                queue.extend(children.get(path, []))
        return result

    symbols = {path: defined(path) for path in scope if path != program and os.path.exists(path)}
    definers = collections.defaultdict(list)
    for path, names in symbols.items():
        for name in names:
            definers[name].append(path)
    front = [path for path, _ in answers.most_common() if path in symbols][:count]
    # A library moved ahead of the one that answers a symbol today, and defining it too, would
    # take it over: the one that answers goes just before it (at the end of the front when that
    # library comes after the front), until no symbol changes hands. Only a library that comes
    # after the answer today can take a symbol over.
    today = {path: index for index, path in enumerate(scope)}
    for _ in range(100):
        position = {path: index for index, path in enumerate(scope_with(front))}
        ahead = {}
        for symbol, answered in answerers.items():
            for answer in answered & position.keys():
                for path in definers.get(symbol, ()):
                    if path != answer and position[path] < position[answer] and today[path] > today[answer]:
                        if answer not in ahead or position[path] < position[ahead[answer]]:
                            ahead[answer] = path
        if not ahead:
            return [os.path.basename(path) for path in front]
        for answer, path in ahead.items():
            if answer in front:
                front.remove(answer)
            front.insert(front.index(path) if path in front else len(front), answer)
    sys.exit('lookup-order: no order keeps every symbol where it binds')


def check(program, before_folder, after_folder):
    before = read_output(program, before_folder)[3]
    after = read_output(program, after_folder)[3]
    moved = sorted((key, before[key], after[key]) for key in before.keys() & after.keys() if before[key] != after[key])
    for (user, symbol), old, new in moved[:20]:
        print(f'lookup-order: {symbol} of {user} moved from {old} to {new}', file=sys.stderr)
    if moved:
        sys.exit(f'lookup-order: {len(moved)} symbols bind elsewhere with the list')


if __name__ == '__main__':
    if len(sys.argv) == 5 and sys.argv[1] == 'order':
        print('\n'.join(order(sys.argv[2], sys.argv[3], int(sys.argv[4]))))
    elif len(sys.argv) == 5 and sys.argv[1] == 'check':
        check(*sys.argv[2:])
    else:
        sys.exit(__doc__)
