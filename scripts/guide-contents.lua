-- The guide's table of contents: its level-2 and level-3 headings as
-- links, in a <nav id="contents">.  It stands where the Markdown holds the
-- marker <!-- contents --> or, without one, right after the first level-2
-- section, so that the opening (what to do: install, activate, fly) comes
-- first and the contents under it.

local function is_marker(block)
  return block.t == 'RawBlock' and block.format == 'html'
      and block.text:match('^%s*<!%-%-%s*contents%s*%-%->%s*$') ~= nil
end

local function entry(header)
  return { pandoc.Plain({ pandoc.Link(pandoc.utils.stringify(header.content),
                                      '#' .. header.identifier) }) }
end

-- The headings as a list, each level-3 one under the level-2 one before it.
local function contents(blocks)
  local items = {}
  for _, block in ipairs(blocks) do
    if block.t == 'Header' and block.level == 2 then
      table.insert(items, entry(block))
    elseif block.t == 'Header' and block.level == 3 and #items > 0 then
      local item = items[#items]
      if #item == 1 then
        table.insert(item, pandoc.BulletList({}))
      end
      table.insert(item[2].content, entry(block))
    end
  end
  return pandoc.BulletList(items)
end

function Pandoc(doc)
  local list = contents(doc.blocks)
  if #list.content == 0 then
    return nil
  end
  local nav = {
    pandoc.RawBlock('html', '<nav id="contents" aria-labelledby="contents-title">'),
    pandoc.Header(2, 'Contents', pandoc.Attr('contents-title')),
    list,
    pandoc.RawBlock('html', '</nav>'),
  }
  -- The marker's place, else the second level-2 heading's, else the end.
  local at, marker, sections = #doc.blocks + 1, false, 0
  for i, block in ipairs(doc.blocks) do
    if is_marker(block) then
      at, marker = i, true
      break
    end
  end
  if not marker then
    for i, block in ipairs(doc.blocks) do
      if block.t == 'Header' and block.level == 2 then
        sections = sections + 1
        if sections == 2 then
          at = i
          break
        end
      end
    end
  end
  local blocks = {}
  for i, block in ipairs(doc.blocks) do
    if i == at then
      for _, b in ipairs(nav) do table.insert(blocks, b) end
    end
    if not (marker and i == at) then
      table.insert(blocks, block)
    end
  end
  if at > #doc.blocks then
    for _, b in ipairs(nav) do table.insert(blocks, b) end
  end
  doc.blocks = blocks
  return doc
end
