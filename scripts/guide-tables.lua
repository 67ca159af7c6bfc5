-- Every table of the guide in a frame of its own (<div class="table-frame">),
-- which the stylesheet lets scroll sideways when the table is wider than a
-- narrow screen, so that the page itself never does.  The frame takes the
-- keyboard's focus, so that it scrolls with the arrow keys too.
function Table(table)
  return pandoc.Div({ table }, pandoc.Attr('', { 'table-frame' }, { tabindex = '0' }))
end
