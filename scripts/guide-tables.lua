-- Every table of the guide in a frame of its own (<div class="table-frame">),
-- which the stylesheet lets scroll sideways when the table is wider than a
-- narrow screen, so that the page itself never does.
function Table(table)
  return pandoc.Div({ table }, pandoc.Attr('', { 'table-frame' }))
end
