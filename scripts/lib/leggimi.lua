-- Headings of the guide as plain text: the title underlined with "=", the chapters with "-", so
-- that they stand out in an editor that shows no formatting (Notepad).
function Header(heading)
  local text = pandoc.utils.stringify(heading)
  local mark = heading.level == 1 and "=" or "-"
  return pandoc.Para({ pandoc.Str(text), pandoc.LineBreak(),
                       pandoc.Str(string.rep(mark, utf8.len(text))) })
end
