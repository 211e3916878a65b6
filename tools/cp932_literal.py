#!/usr/bin/env python3
"""Prints a C++ string literal holding the CP932 bytes of each argument.

The engine keeps Japanese texts as CP932 bytes; write them in code as
  // 既に起動しています。
  inline constexpr char kTextAlreadyRunning[] = "...";
with the literal this prints.
"""
import sys


def literal(text: str) -> str:
    s, prev_hex = '', False
    for c in text.encode('cp932'):
        if c >= 0x80:
            s += '\\x%02x' % c
            prev_hex = True
        else:
            ch = chr(c)
            if prev_hex and ch in '0123456789abcdefABCDEF':
                s += '" "'
            s += ch.replace('\\', '\\\\').replace('"', '\\"')
            prev_hex = False
    return '"' + s + '"'


for arg in sys.argv[1:]:
    print(f'// {arg}\n{literal(arg)}')
