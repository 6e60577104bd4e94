# For those who type make out of habit: the two scripts do the work.
.PHONY: play test
play:
	./play
test:
	./test
