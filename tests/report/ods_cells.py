# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers

# Prints the cells of the first sheet of an ODS file, a row a line, cells
# apart by tabs; a cell holding a formula as FORMULA: and the formula; a
# cell's own line breaks, tabs and backslashes escaped with a backslash; a
# cell repeated (the same text in adjacent cells) as often as it stands.
import html, re, sys, zipfile
x = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode()
sheet = re.search(r'<table:table .*?</table:table>', x, re.S).group(0)
for row in re.findall(r'<table:table-row[^>]*>(.*?)</table:table-row>', sheet, re.S):
    out = []
    for attributes, body in re.findall(r'<table:table-cell([^>]*?)(?:/>|>(.*?)</table:table-cell>)', row, re.S):
        formula = re.search(r'table:formula="([^"]*)"', attributes)
        paragraphs = re.findall(r'<text:p>(.*?)</text:p>', body, re.S) or ([body] if body else [])
        text = '\n'.join(html.unescape(re.sub(r'<[^>]+>', '', re.sub(r'<text:tab/>', '\t', p)))
                         for p in paragraphs)
        if formula:
            text = 'FORMULA:' + html.unescape(formula.group(1))
        repeated = re.search(r'table:number-columns-repeated="(\d+)"', attributes)
        count = min(int(repeated.group(1)), 64) if repeated else 1
        out += [text.replace('\\', '\\\\').replace('\n', '\\n').replace('\t', '\\t')] * count
    while out and out[-1] == '':
        out.pop()
    print('\t'.join(out))
