-- Prints the source of every picture a Markdown document shows, one a line.
function Image(image)
  io.stdout:write(image.src, "\n")
end
