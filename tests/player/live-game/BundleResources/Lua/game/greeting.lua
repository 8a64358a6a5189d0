return { Text = function() return "hello 1" end }
