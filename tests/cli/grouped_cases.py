"""Runs groups of generated cases through one orvane-cli process, for the
scripts that check its answers, and reports them group by group.

A group is a function of a seeded random source that gives (expression,
expected) pairs, where expected has agrees(line), which tells whether the
line orvane-cli printed is the answer, and prints as that answer.
"""

import random
import subprocess

FAILURES_LISTED = 3  # of each group


class Text:
    """An exact text, as hex, oct and bin write a value."""

    def __init__(self, text):
        self.text = text

    def agrees(self, line):
        return line == self.text

    def __str__(self):
        return self.text


class Refused:
    """An error, for a value the calculator must not take."""

    def __init__(self, why):
        self.why = why

    def agrees(self, line):
        return line.startswith("Error:")

    def __str__(self):
        return f"an error: {self.why}"


def run_groups(groups, seed, command):
    """Generates every group's cases from its own source seeded with seed and
    the group's name, runs them all through command (orvane-cli and its
    options), prints each group's number of cases and of failures with its
    first failing cases, and gives the exit status: 0 if all agree, else 1."""
    cases = [(group, expression, expected) for group, generate in groups.items()
             for expression, expected in generate(random.Random(f"{seed}:{group}"))]
    script = "".join(expression + "\n" for _, expression, _ in cases)
    run = subprocess.run(command, input=script, capture_output=True, text=True,
                         encoding="utf-8", check=False)
    output = run.stdout.splitlines()
    if run.returncode not in (0, 1) or len(output) != len(cases):
        print(f"orvane-cli exited with {run.returncode} after {len(output)} lines for "
              f"{len(cases)} expressions\n{run.stderr}")
        return 1
    failures = [(group, expression, shown, expected)
                for (group, expression, expected), shown in zip(cases, output)
                if not expected.agrees(shown)]
    for group in groups:
        total = sum(1 for case in cases if case[0] == group)
        failed = [failure for failure in failures if failure[0] == group]
        print(f"{group}: {total} cases, {len(failed)} failed")
        for _, expression, shown, expected in failed[:FAILURES_LISTED]:
            print(f"  {expression}\n    shown:    {shown}\n    expected: {expected}")
    if failures:
        print(f"{len(failures)} of {len(cases)} cases failed")
        return 1
    print(f"all {len(cases)} cases agree")
    return 0
